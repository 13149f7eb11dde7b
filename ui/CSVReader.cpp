#include "ui/CSVReader.h"

#include <utility>

namespace {

void ReplaceEscapedLineFeeds(std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += line[i];
        }
    }
    line = std::move(out);
}

}  // namespace

CSVReader::CSVReader(std::string bytes) : mBuffer(std::move(bytes)) {
    // Spreadsheet tools save CSV with a UTF-8 byte-order mark; it is not part of the first key.
    if (mBuffer.rfind("\xEF\xBB\xBF", 0) == 0) mOffset = 3;
}

bool CSVReader::canRead() const { return !mBuffer.empty() && mOffset < mBuffer.size(); }

std::optional<std::string> CSVReader::ReadLine(bool skipControl) {
    if (skipControl) {
        while (mOffset < mBuffer.size() && static_cast<unsigned char>(mBuffer[mOffset]) < 0x20) ++mOffset;
    }
    if (mOffset >= mBuffer.size()) {
        mOffset = mBuffer.size();
        return std::nullopt;
    }
    const std::size_t start = mOffset;
    while (mOffset < mBuffer.size() && mBuffer[mOffset] != '\r' && mBuffer[mOffset] != '\n') ++mOffset;
    std::string line = mBuffer.substr(start, mOffset - start);
    if (mOffset < mBuffer.size()) {
        // A CR LF pair is one line break, so a quoted cell written on Windows keeps
        // one line feed per break rather than gaining an empty line.
        const bool cr = mBuffer[mOffset] == '\r';
        ++mOffset;
        if (cr && mOffset < mBuffer.size() && mBuffer[mOffset] == '\n') ++mOffset;
    }
    return line;
}

std::optional<std::vector<std::string>> CSVReader::ReadCSV() {
    auto first = ReadLine(true);
    if (!first) return std::nullopt;
    std::string line = std::move(*first);
    ReplaceEscapedLineFeeds(line);

    std::vector<std::string> cells;
    std::string cell;
    bool inQuotes = false;
    bool skipToSeparator = false;  // after a closing quote: ignore up to the next comma
    std::size_t i = 0;
    for (;;) {
        if (i >= line.size()) {
            if (!inQuotes) break;
            auto next = ReadLine(false);
            if (!next) {
                mOffset = mBuffer.size();
                return std::nullopt;
            }
            ReplaceEscapedLineFeeds(*next);
            cell += '\n';
            line = std::move(*next);
            i = 0;
            continue;
        }
        const char c = line[i];
        if (inQuotes) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    cell += '"';
                    i += 2;
                    continue;
                }
                inQuotes = false;
                cells.push_back(std::move(cell));
                cell.clear();
                skipToSeparator = true;
            } else {
                cell += c;
            }
            ++i;
            continue;
        }
        if (skipToSeparator) {
            if (c == ',') skipToSeparator = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inQuotes = true;
            cell.clear();
        } else if (c == ',') {
            cells.push_back(std::move(cell));
            cell.clear();
        } else {
            cell += c;
        }
        ++i;
    }
    if (!skipToSeparator && !cell.empty()) cells.push_back(std::move(cell));
    return cells;
}
