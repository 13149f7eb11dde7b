#pragma once
// Reads the rows of a localisation CSV text: quoted cells (with "" for a quote and
// commas inside), cells spanning lines, the two characters \n as a line feed, and
// a trailing comma that adds no empty cell. Never throws on malformed input.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CSVReader {
public:
    explicit CSVReader(std::string bytes);
    // True while there are bytes left to read.
    bool canRead() const;
    // The next line (up to CR or LF, or the end); skipControl first skips every byte
    // below 0x20. nullopt at the end of the text (the position is then at the end).
    std::optional<std::string> ReadLine(bool skipControl);
    // The next row's cells; nullopt when no row is left, or when the text ends inside
    // a quoted cell (the unfinished row is dropped and reading stops).
    std::optional<std::vector<std::string>> ReadCSV();

private:
    std::string mBuffer;
    std::size_t mOffset = 0;
};
