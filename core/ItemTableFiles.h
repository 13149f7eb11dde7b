#pragma once
// The 13 item-table files: which category each holds, its file and built-in resource
// name, its record kind and the name GetTableByCategory accepts for it.
#include <array>

#include "core/GameVariables.h"
#include "core/Table.h"

struct ItemTableFile {
    MyGame::Category category;
    const char* fileName;  // file "<name>.json" in the data folder; built-in resource "<name>"
    TableType type;
    const char* lookupName;  // nullptr: GetTableByCategory gives nothing for it
};

// In the order of the file list ("Accessories" first, "Skintone" last).
inline constexpr std::array<ItemTableFile, 13> kItemTableFiles = {{
    {MyGame::Category::Accessory, "Accessories", TableType::AccTable, "accessory"},
    {MyGame::Category::Bag, "Bags", TableType::BagTable, "bag"},
    {MyGame::Category::BG, "BG", TableType::BGsTable, "bg"},
    {MyGame::Category::Bottom, "Bottoms", TableType::PantTable, "bottom"},
    {MyGame::Category::Dress, "Dresses", TableType::DressTable, "dress"},
    {MyGame::Category::Eyes, "Eyes", TableType::EyesTable, "eyes"},
    {MyGame::Category::Hair, "Hair", TableType::HairTable, nullptr},
    {MyGame::Category::Jewellery, "Jewellery", TableType::JewelleryTable, "jewellery"},
    {MyGame::Category::Lips, "Lips", TableType::LipsTable, "lips"},
    {MyGame::Category::Prop, "Prop", TableType::PropTable, "prop"},
    {MyGame::Category::Shoes, "Shoes", TableType::ShoeTable, "shoes"},
    {MyGame::Category::Top, "Tops", TableType::TopTable, "top"},
    {MyGame::Category::Skintone, "Skintone", TableType::SkintoneTable, "skintone"},
}};

// The order the files are read and saved in ("Dresses" first, "Skintone" last).
inline constexpr std::array<const char*, 13> kItemTableLoadOrder = {
    "Dresses", "Accessories", "Bags", "Hair", "Jewellery", "Bottoms", "Shoes",
    "Tops",    "Prop",        "Eyes", "Lips", "BG",        "Skintone"};

// The entry for a file name; nullptr when none.
inline const ItemTableFile* FindItemTableFile(std::string_view fileName) {
    for (const auto& f : kItemTableFiles)
        if (fileName == f.fileName) return &f;
    return nullptr;
}
