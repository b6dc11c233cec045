/*
 * Turns marked-up label text into styled runs in one left-to-right pass. A '<' with a later '>' is
 * offered to Tag, which either updates the open styles and has the tag swallowed, or refuses it
 * and leaves the '<' to be added as plain text. Append stamps text with whatever is open at that
 * moment, so a tag affects only what follows it. Colours and sizes are stacks while bold and
 * italic are counters, and a closing tag undoes only its own kind, so tags may overlap without
 * nesting.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace engine::ui {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<Color> ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') return Color::FromHex(value);
    return Color::FromName(value);
}

std::optional<float> ParseSize(std::string_view value) {
    float size = 0.0f;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must use up the whole value, so "45" passes while "45px" is refused and its tag
    // shows as text.
    if (ec != std::errc() || end != value.data() + value.size() || size <= 0.0f) return std::nullopt;
    return size;
}

class Parser {
  public:
    std::vector<TextRun> Run(std::string_view markup) {
        size_t i = 0;
        while (i < markup.size()) {
            if (markup[i] == '<') {
                const size_t close = markup.find('>', i + 1);
                // After a refusal only the '<' is emitted and scanning resumes right behind it, so
                // a real tag inside is still found: "a<<b>c" gives "a<" and then a bold "c".
                if (close != std::string_view::npos && Tag(markup.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Going byte by byte keeps UTF-8 intact, since no style can change inside a multi-byte
            // character.
            Append(markup.substr(i, 1));
            ++i;
        }
        return std::move(_runs);
    }

  private:
    // Applies one tag; false when it is not a tag we understand (the caller shows it as text).
    bool Tag(std::string_view body) {
        if (!body.empty() && body.front() == '/') {
            const std::string name = Lower(body.substr(1));
            auto pop = [](auto& stack) {
                if (stack.empty()) return false;
                stack.pop_back();
                return true;
            };
            if (name == "color") return pop(_colors);
            if (name == "size") return pop(_sizes);
            if (name == "b") return _bold > 0 && (--_bold, true);
            if (name == "i") return _italic > 0 && (--_italic, true);
            return false;
        }
        const size_t eq = body.find('=');
        const std::string name = Lower(body.substr(0, eq));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
        if (name == "color" && eq != std::string_view::npos) {
            const auto c = ParseColor(value);
            if (!c) return false;
            _colors.push_back(*c);
            return true;
        }
        if (name == "size" && eq != std::string_view::npos) {
            const auto s = ParseSize(value);
            if (!s) return false;
            _sizes.push_back(*s);
            return true;
        }
        if (eq == std::string_view::npos && name == "b") return ++_bold, true;
        if (eq == std::string_view::npos && name == "i") return ++_italic, true;
        return false;
    }

    void Append(std::string_view text) {
        TextStyle style;
        if (!_colors.empty()) style.color = _colors.back();
        if (!_sizes.empty()) style.size = _sizes.back();
        style.bold = _bold > 0;
        style.italic = _italic > 0;
        // A run starts only when text arrives in a different style, so "a<b></b>c" stays one run,
        // "ac".
        if (_runs.empty() || !(_runs.back().style == style)) _runs.push_back({std::string{}, style});
        _runs.back().text.append(text);
    }

    std::vector<TextRun> _runs;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    int _bold = 0, _italic = 0;
};
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup) {
    return Parser{}.Run(markup);
}

std::string StripRichText(std::string_view markup) {
    std::string out;
    for (const TextRun& r : ParseRichText(markup)) out += r.text;
    return out;
}

}  // namespace engine::ui
