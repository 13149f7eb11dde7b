#pragma once
// The clock, localised text, language and bundle files the data layer reads. The content
// layer implements it (content/ContentServices.cpp); the start-up installs it
// (shell/InstallServices.cpp) and Installed<DataServices>::Get() asks it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class DataServices {
public:
    virtual ~DataServices() = default;

    // Epoch ms of the server clock (the device clock until the server answered).
    virtual int64_t ServerNow() = 0;
    // The localised text of a key in the current language; a key without one comes back unchanged.
    virtual std::string Text(const std::string& key) = 0;
    // The downloaded bundle's file in the data folder; nothing for a bad name.
    virtual std::optional<std::filesystem::path> PersistentBundlePath(const std::string& name) = 0;
    // Makes the language of that name ("English", "French", ...) the current one; an unknown name selects none.
    virtual void SelectLanguage(const std::string& language) = 0;
    // The name of the current language.
    virtual std::string CurrentLanguage() = 0;
};
