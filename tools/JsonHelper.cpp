/*
 * Indents JSON in one pass, with a depth counter for the line breaks and two flags that keep text
 * inside strings apart from structure.
 */
#include "tools/JsonHelper.h"

namespace {
void NewLine(std::string& out, int depth) {
    out += '\n';
    for (int i = 0; i < depth; ++i) out += JsonHelper::INDENT_STRING;
}
}  // namespace

std::string JsonHelper::FormatJson(std::string_view json) {
    std::string out;
    out.reserve(json.size() * 2);
    int indentation = 0;
    bool inString = false, escaped = false;
    for (char c : json) {
        if (inString) {
            out += c;
            // The character after a backslash is used up here, so an escaped quote does not end
            // the string and an escaped backslash escapes nothing further.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                out += c;
                break;
            case ',':
                out += c;
                NewLine(out, indentation);
                break;
            case '{':
            case '[':
                ++indentation;
                out += c;
                NewLine(out, indentation);
                break;
            case '}':
            case ']':
                if (indentation > 0) --indentation;
                NewLine(out, indentation);
                out += c;
                break;
            // Whitespace already in the text is copied too, so indented input gains extra blanks.
            default: out += c;
        }
    }
    return out;
}
