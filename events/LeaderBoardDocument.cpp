/*
 * Parses a limited form of XML into a tree of LeaderBoardNode and gathers the event elements from
 * it. A Reader moves a single cursor, m_pos, through the text: Document skips what surrounds the
 * root, and Element reads one element and calls itself for the children. A failure anywhere ends
 * the whole parse with nullopt, not with a partial tree. CollectEvents returns pointers into the
 * tree, so the tree must outlive them and stay unchanged.
 */
#include <string_view>

#include "events/WinnerDetail.h"

namespace leaderboard {

namespace {

// Bounds the recursion of Element, so deep nesting cannot use up the stack. The root has depth 0;
// depth 64 is accepted and 65 fails.
constexpr int kMaxDepth = 64;

// Holds a view of the text, which must live as long as the Reader; the nodes own copies of their
// strings.
class Reader {
public:
    explicit Reader(std::string_view s) : m_s(s) {}

    std::optional<LeaderBoardNode> Document() {
        SkipMisc();
        LeaderBoardNode root;
        if (!Element(root, 0)) return std::nullopt;
        SkipMisc();
        if (m_pos != m_s.size()) return std::nullopt;  // one root element only
        return root;
    }

private:
    // substr throws if m_pos is past the end, so the cursor may reach the size but never pass it.
    // Near the end substr returns a shorter piece, which compares unequal.
    bool StartsWith(std::string_view p) const { return m_s.substr(m_pos, p.size()) == p; }
    bool SkipPast(std::string_view end) {
        const size_t at = m_s.find(end, m_pos);
        if (at == std::string_view::npos) return false;
        m_pos = at + end.size();
        return true;
    }
    void SkipSpace() {
        while (m_pos < m_s.size() &&
               (m_s[m_pos] == ' ' || m_s[m_pos] == '\t' || m_s[m_pos] == '\n' || m_s[m_pos] == '\r'))
            ++m_pos;
    }
    // Declarations, comments and white space between elements.
    void SkipMisc() {
        // An unclosed construct leaves the cursor at its start. Before the root, Element then
        // finds no name and fails; after it, Document sees text left over.
        for (;;) {
            SkipSpace();
            if (StartsWith("<?")) {
                if (!SkipPast("?>")) return;
            } else if (StartsWith("<!--")) {
                if (!SkipPast("-->")) return;
            } else if (StartsWith("<!DOCTYPE")) {
                if (!SkipPast(">")) return;
            } else {
                return;
            }
        }
    }
    static bool NameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == ':';
    }
    std::string Name() {
        const size_t start = m_pos;
        while (m_pos < m_s.size() && NameChar(m_s[m_pos])) ++m_pos;
        return std::string(m_s.substr(start, m_pos - start));
    }
    bool Text(std::string& out, size_t end) {
        while (m_pos < end) {
            const char c = m_s[m_pos];
            if (c != '&') {
                out += c;
                ++m_pos;
                continue;
            }
            // Only these five entities are known; another one, such as "&#65;", fails the parse.
            // The decoded character is not read again, so "&amp;lt;" becomes "&lt;". A match
            // cannot run past end, because end is at a '<' and no entity contains one.
            static constexpr std::pair<std::string_view, char> kEntities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool known = false;
            for (const auto& [name, ch] : kEntities)
                if (StartsWith(name)) {
                    out += ch;
                    m_pos += name.size();
                    known = true;
                    break;
                }
            if (!known) return false;
        }
        return true;
    }
    // Attributes are accepted and ignored: name="value" or name='value'.
    bool SkipAttributes() {
        for (;;) {
            SkipSpace();
            if (m_pos >= m_s.size()) return false;
            // The closing mark is left unread, so that Element can tell an empty element from one
            // with content.
            if (m_s[m_pos] == '>' || StartsWith("/>")) return true;
            if (Name().empty()) return false;
            SkipSpace();
            if (m_pos >= m_s.size() || m_s[m_pos] != '=') return false;
            ++m_pos;
            SkipSpace();
            if (m_pos >= m_s.size() || (m_s[m_pos] != '"' && m_s[m_pos] != '\'')) return false;
            const char quote = m_s[m_pos++];
            const size_t close = m_s.find(quote, m_pos);
            if (close == std::string_view::npos) return false;
            m_pos = close + 1;
        }
    }
    bool Element(LeaderBoardNode& node, int depth) {
        if (depth > kMaxDepth || m_pos >= m_s.size() || m_s[m_pos] != '<') return false;
        ++m_pos;
        node.name = Name();
        if (node.name.empty() || !SkipAttributes()) return false;
        if (StartsWith("/>")) {
            m_pos += 2;
            return true;
        }
        ++m_pos;  // '>'
        for (;;) {
            const size_t lt = m_s.find('<', m_pos);
            if (lt == std::string_view::npos) return false;
            // Text around children is joined: "<a>x<b/>y</a>" gives a the text "xy". White space
            // is kept.
            if (!Text(node.text, lt)) return false;
            if (StartsWith("</")) {
                m_pos += 2;
                if (Name() != node.name) return false;
                SkipSpace();
                if (m_pos >= m_s.size() || m_s[m_pos] != '>') return false;
                ++m_pos;
                return true;
            }
            if (StartsWith("<!--")) {
                if (!SkipPast("-->")) return false;
                continue;
            }
            if (StartsWith("<![CDATA[")) {
                // Skips the 9 characters of the opening mark; the content is copied as it stands,
                // without decoding entities.
                m_pos += 9;
                const size_t end = m_s.find("]]>", m_pos);
                if (end == std::string_view::npos) return false;
                node.text.append(m_s.substr(m_pos, end - m_pos));
                m_pos = end + 3;
                continue;
            }
            // The child is filled in place. The reference stays valid because this vector does not
            // grow until the child is finished.
            node.children.emplace_back();
            if (!Element(node.children.back(), depth + 1)) return false;
        }
    }

    std::string_view m_s;
    size_t m_pos = 0;
};

// Document order, parents before children; an event inside another event is collected too.
void Collect(const LeaderBoardNode& node, std::vector<const LeaderBoardNode*>& out) {
    if (node.name == "event") out.push_back(&node);
    for (const auto& child : node.children) Collect(child, out);
}

}  // namespace

std::optional<LeaderBoardNode> ParseDocument(const std::string& text) { return Reader(text).Document(); }

std::vector<const LeaderBoardNode*> CollectEvents(const LeaderBoardNode& root) {
    std::vector<const LeaderBoardNode*> out;
    Collect(root, out);
    return out;
}

}  // namespace leaderboard
