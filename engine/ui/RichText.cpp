/*
 * Turns a string with colour, size, bold and italic tags into a list of characters that carry
 * their own style. Parse first cuts the text into literal runs and candidate tags, then pairs
 * closing tags with open ones, and last walks the tokens with a stack of styles. Whatever fails to
 * read as a tag or finds no partner is shown as written, so malformed markup loses no characters.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

#include "engine/render/Utf8.h"

namespace quill {

namespace {
enum class TagKind { Color, Size, Bold, Italic };

// A piece of the input. The source view points into the text given to Parse, so tokens must not
// outlive that text.
struct Token {
    enum Type { Text, Open, Close } type = Text;
    TagKind kind = TagKind::Color;
    std::string_view source;  // the tag as written, shown when it turns out not to be a tag
    std::u32string text;      // for Text
    Color color;
    float size = 0;
    bool matched = false;
};

// Accepts plain decimals above 0 and up to 1000, in at most eight characters: "24" and "12.5"
// pass, while ".5", "5.", "-3" and "0" do not. The output is written only on success.
bool ParseSize(std::string_view v, float& out) {
    if (v.empty() || v.size() > 8) return false;
    int dots = 0;
    for (char c : v) {
        if (c == '.') ++dots;
        else if (c < '0' || c > '9') return false;
    }
    if (dots > 1 || v.front() == '.' || v.back() == '.') return false;
    std::string s(v);
    float f = std::strtof(s.c_str(), nullptr);
    if (!(f > 0) || f > 1000) return false;
    out = f;
    return true;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote mark, which is both first and last character, from
    // counting as a pair.
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads a tag starting at text[pos] == '<'; false when what follows is not one.
bool ReadTag(std::string_view text, size_t pos, Token& tok, size_t& end) {
    size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return false;
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    // Refusing an inner '<' lets a stray one stay literal without swallowing a real tag: in "a < b
    // <b>" the first candidate would be " b <b", so it is rejected and the scan goes on to "<b>".
    if (body.empty() || body.size() > 40 || body.find('<') != std::string_view::npos) return false;
    // The outputs are filled before the name is checked, so they mean something only when the
    // result is true.
    tok.source = text.substr(pos, close - pos + 1);
    end = close + 1;
    bool closing = body.front() == '/';
    if (closing) body.remove_prefix(1);
    std::string_view name = body, value;
    bool hasValue = false;
    if (size_t eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = Unquote(body.substr(eq + 1));
        hasValue = true;
    }
    if (name == "color") tok.kind = TagKind::Color;
    else if (name == "size") tok.kind = TagKind::Size;
    else if (name == "b") tok.kind = TagKind::Bold;
    else if (name == "i") tok.kind = TagKind::Italic;
    else return false;
    if (closing) {
        // A closing tag takes no value: "</color=red>" is plain text.
        if (hasValue) return false;
        tok.type = Token::Close;
        return true;
    }
    tok.type = Token::Open;
    switch (tok.kind) {
        case TagKind::Color: {
            if (!hasValue) return false;
            // FromHex is given a C string, and a view need not end in a null character, hence the
            // copy.
            std::string v(value);
            if (!v.empty() && v[0] == '#') return Color::FromHex(v.c_str(), tok.color);
            return RichText::NamedColor(value, tok.color);
        }
        case TagKind::Size:
            return hasValue && ParseSize(value, tok.size);
        case TagKind::Bold:
        case TagKind::Italic:
            return !hasValue;
    }
    return false;
}

void AppendLiteral(std::vector<Token>& tokens, std::string_view s) {
    if (tokens.empty() || tokens.back().type != Token::Text) tokens.push_back({});
    tokens.back().text += DecodeUtf8(s);
}
}  // namespace

// Names match exactly, in lower case. An unknown one gives false, which makes ReadTag refuse the
// tag and leave it visible.
bool RichText::NamedColor(std::string_view name, Color& out) {
    struct Named { const char* name; const char* hex; };
    static const Named kNames[] = {
        {"aqua", "#00ffff"},   {"black", "#000000"},  {"blue", "#0000ff"},      {"brown", "#a52a2a"},
        {"cyan", "#00ffff"},   {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"}, {"green", "#008000"},
        {"grey", "#808080"},   {"gray", "#808080"},   {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
        {"magenta", "#ff00ff"}, {"maroon", "#800000"}, {"navy", "#000080"},     {"olive", "#808000"},
        {"orange", "#ffa500"}, {"purple", "#800080"}, {"red", "#ff0000"},       {"silver", "#c0c0c0"},
        {"teal", "#008080"},   {"white", "#ffffff"},  {"yellow", "#ffff00"},
    };
    for (const Named& n : kNames)
        if (name == n.name) return Color::FromHex(n.hex, out);
    return false;
}

void RichText::Parse(std::string_view text, bool richText, std::vector<RichChar>& out) {
    out.clear();
    // With markup off or no '<' present there is nothing to pair, and every character gets the
    // same unstyled values as the base style below.
    if (!richText || text.find('<') == std::string_view::npos) {
        for (char32_t c : DecodeUtf8(text)) out.push_back({c, {}, false, 0});
        return;
    }
    // Tokenise: candidate tags and the text between them.
    std::vector<Token> tokens;
    size_t pos = 0, literalStart = 0;
    while (pos < text.size()) {
        if (text[pos] != '<') {
            ++pos;
            continue;
        }
        Token tok;
        size_t end = 0;
        if (!ReadTag(text, pos, tok, end)) {
            // literalStart stays put, so the rejected '<' becomes part of the surrounding literal
            // run.
            ++pos;
            continue;
        }
        // The text before the tag goes in first, since the last pass relies on tokens being in
        // reading order.
        if (pos > literalStart) AppendLiteral(tokens, text.substr(literalStart, pos - literalStart));
        tokens.push_back(std::move(tok));
        pos = literalStart = end;
    }
    if (literalStart < text.size()) AppendLiteral(tokens, text.substr(literalStart));

    // A closing tag pairs with the innermost open tag of its kind only; anything else stays literal.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Open) {
            // Only the top of this list can be closed. In "<b><i>x</b></i>" the "</b>" meets the
            // open "<i>" and stays unmatched, "</i>" then pairs, and the visible text is
            // "<b>x</b>".
            open.push_back(i);
        } else if (t.type == Token::Close && !open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }

    struct Style { bool hasColor; Color color; float size; };
    // The bottom entry is the style outside all tags; it is never popped, so emit can rely on
    // back().
    std::vector<Style> stack{{false, {}, 0}};
    auto emit = [&](std::u32string_view s) {
        const Style& st = stack.back();
        for (char32_t c : s) out.push_back({c, st.color, st.hasColor, st.size});
    };
    for (const Token& t : tokens) {
        if (t.type == Token::Text) {
            emit(t.text);
        } else if (!t.matched) {
            // An unpaired tag is printed in the style in force around it.
            emit(DecodeUtf8(t.source));
        } else if (t.type == Token::Open) {
            // Starting from a copy of the enclosing style lets nested tags combine: a size inside
            // a colour keeps the colour.
            Style st = stack.back();
            if (t.kind == TagKind::Color) {
                st.hasColor = true;
                st.color = t.color;
            } else if (t.kind == TagKind::Size) {
                st.size = t.size;
            }
            // Bold and italic push an unchanged copy, so that each matched closing tag has one
            // entry to pop.
            stack.push_back(st);
        } else if (stack.size() > 1) {
            stack.pop_back();
        }
    }
}

std::vector<RichChar> RichText::Parse(std::string_view text, bool richText) {
    std::vector<RichChar> out;
    Parse(text, richText, out);
    return out;
}

// Goes through the same parse as drawing styled text would, so only paired tags vanish: "<b>Hi</b>
// <x>" gives "Hi <x>".
std::string RichText::VisibleText(std::string_view text) {
    std::u32string s;
    for (const RichChar& c : Parse(text, true)) s.push_back(c.codepoint);
    return EncodeUtf8(s);
}

}  // namespace quill
