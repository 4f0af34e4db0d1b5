/*
 * Parses the description text by recursive descent over a position in the source: Object reads one
 * block and recurses for nested ones, value chooses a property's kind from its first character,
 * and each token helper skips whitespace first. Any syntax error throws an Exception naming the
 * line reached.
 */
#include "form_description.h"

#include "sysutils.h"

#include <algorithm>
#include <cctype>

namespace {

class Parser {
public:
    // Only a reference is kept, so the source must outlive the parser, as it does inside
    // ParseFormDescription.
    explicit Parser(const std::string& source) : text_(source) {}

    ObjectDescription Document()
    {
        auto root = Object();
        SkipBlanks();
        if (pos_ != text_.size()) fail("text after the last 'end'");
        return root;
    }

private:
    ObjectDescription Object()
    {
        Expect("object");
        ObjectDescription object;
        object.name = Word();
        Expect(":");
        object.className = Word();
        for (;;) {
            // Peek matches end only as a whole word, so a property named endless is read as a
            // property.
            if (Peek("end")) {
                Expect("end");
                return object;
            }
            if (Peek("object")) {
                object.children.push_back(Object());
                continue;
            }
            // Properties and child objects may come in any order; properties keep their text
            // order.
            auto name = Word();
            Expect("=");
            object.properties.emplace_back(std::move(name), value());
        }
    }

    PropertyValue value()
    {
        SkipBlanks();
        PropertyValue value;
        const char c = Current();
        if (c == '\'') {
            value.kind = PropertyValue::Kind::Text;
            value.text = Quoted();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            value.kind = PropertyValue::Kind::Number;
            value.number = Number();
        } else if (c == '[') {
            value.kind = PropertyValue::Kind::Set;
            value.items = Sequence('[', ']', true);
        } else if (c == '(') {
            value.kind = PropertyValue::Kind::List;
            value.items = Sequence('(', ')', false);
        } else {
            // Anything else is read as a name, e.g. True or bkClose.
            value.kind = PropertyValue::Kind::Identifier;
            value.text = Word();
        }
        return value;
    }

    // '[a, b]' holds words separated by commas, '(...)' quoted texts.
    std::vector<std::string> Sequence(char open, char close, bool words)
    {
        Expect(std::string(1, open));
        std::vector<std::string> items;
        // A comma between set words is optional, and list texts follow one another with no
        // separator.
        while (!Peek(std::string(1, close))) {
            items.push_back(words ? Word() : Quoted());
            if (words && Peek(",")) Expect(",");
        }
        Expect(std::string(1, close));
        return items;
    }

    std::string Quoted()
    {
        SkipBlanks();
        if (Current() != '\'') fail("expected a quoted text");
        std::string result;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            // A text ends at its line's end, so a missing closing quote fails here instead of
            // swallowing later lines.
            if (text_[pos_] == '\n') break;
            if (text_[pos_] != '\'') {
                result += text_[pos_];
            } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                result += '\'';
                ++pos_;
            } else {
                ++pos_;
                return result;
            }
        }
        fail("unterminated text");
    }

    long long Number()
    {
        const size_t start = pos_;
        if (Current() == '-') ++pos_;
        while (std::isdigit(static_cast<unsigned char>(Current()))) ++pos_;
        const auto digits = text_.substr(start, pos_ - start);
        // At most 12 characters, sign included, are taken, e.g. 999999999999, which keeps stoll
        // far from the limit of long long.
        if (digits.empty() || digits == "-" || digits.size() > 12) fail("bad number");
        return std::stoll(digits);
    }

    std::string Word()
    {
        SkipBlanks();
        const size_t start = pos_;
        while (std::isalnum(static_cast<unsigned char>(Current())) || Current() == '_' || Current() == '.') ++pos_;
        if (start == pos_) fail("expected a name");
        return text_.substr(start, pos_ - start);
    }

    bool Peek(const std::string& token)
    {
        SkipBlanks();
        if (text_.compare(pos_, token.size(), token) != 0) return false;
        const size_t after = pos_ + token.size();
        // Only tokens starting with a letter need a word boundary; = or [ match whatever follows.
        const bool isWord = std::isalpha(static_cast<unsigned char>(token.front()));
        return !isWord || after >= text_.size() || !std::isalnum(static_cast<unsigned char>(text_[after]));
    }

    void Expect(const std::string& token)
    {
        if (!Peek(token)) fail("expected '" + token + "'");
        pos_ += token.size();
    }

    void SkipBlanks()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    char Current() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    [[noreturn]] void fail(const std::string& what) const
    {
        // Counts newlines before the current position, so the line is where parsing stopped.
        const auto line = 1 + std::count(text_.begin(), text_.begin() + static_cast<long>(pos_), '\n');
        throw Exception("Form description, line " + std::to_string(line) + ": " + what);
    }

    const std::string& text_;
    size_t pos_ = 0;
};

} // namespace

ObjectDescription ParseFormDescription(const std::string& source)
{
    return Parser(source).Document();
}
