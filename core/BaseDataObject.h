#pragma once
// Base of the two saved records: carries the stored fileName ("PlayerState", "GameData").
#include <string>
#include <string_view>

class BaseDataObject {
public:
    virtual ~BaseDataObject() = default;
    // Logs "File name for SO cannot be empty" when fileName is empty; nothing else.
    virtual void Save();
    // Same check; then, when pathInPersistant is set and no file exists there, writes the
    // record to it as a saved-string file.
    virtual void Load();

    // The record as its JSON text: the stored fields as keys, in declaration order.
    virtual std::string ToJsonText() const = 0;
    // Overwrites the fields whose keys are present in text; other fields keep their values,
    // unknown keys are ignored. False (record unchanged) if text is not a JSON object;
    // a key whose value has the wrong type is logged and skipped.
    virtual bool LoadFromJsonText(std::string_view text, std::string* error = nullptr) = 0;

    std::string fileName;

protected:
    static constexpr std::string_view kEmptyFileNameError = "File name for SO cannot be empty";
    std::string pathInPersistant;
};
