#include "ui/CSVReader.h"

#include <algorithm>
#include <utility>

namespace {

void ReplaceEscapedLineFeeds(std::string& line) {
    // Most lines hold none: they stay as they are, uncopied.
    const std::size_t first = line.find("\\n");
    if (first == std::string::npos) return;
    std::string out;
    out.reserve(line.size());
    out.assign(line, 0, first);
    for (std::size_t i = first; i < line.size(); ++i) {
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
    mOffset = std::min(mBuffer.find_first_of("\r\n", start), mBuffer.size());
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
                ++i;
            } else {
                // The quoted text up to the next quote, at once.
                const std::size_t end = std::min(line.find('"', i), line.size());
                cell.append(line, i, end - i);
                i = end;
            }
            continue;
        }
        if (skipToSeparator) {
            const std::size_t comma = line.find(',', i);
            skipToSeparator = comma == std::string::npos;
            i = skipToSeparator ? line.size() : comma + 1;
            continue;
        }
        if (c == '"') {
            inQuotes = true;
            cell.clear();
        } else if (c == ',') {
            cells.push_back(std::move(cell));
            cell.clear();
        } else {
            // The plain text up to the next quote or comma, at once.
            const std::size_t end = std::min(line.find_first_of("\",", i), line.size());
            cell.append(line, i, end - i);
            i = end;
            continue;
        }
        ++i;
    }
    if (!skipToSeparator && !cell.empty()) cells.push_back(std::move(cell));
    return cells;
}
