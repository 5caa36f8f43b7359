// A small JSON reader that remembers the line of every value, so the story loader can name the
// file and line of whatever it refuses. Objects keep their members in written order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindle {

struct StoryJson {
    struct Member;
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    int line = 0;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<StoryJson> items;                              // Array
    std::vector<Member> members;                               // Object, in written order

    const StoryJson* Member(std::string_view name) const;
    bool IsInteger() const;
    static std::string_view KindName(Kind kind);

    // Parses a whole document; on failure returns false with `error` naming the line.
    static bool Parse(std::string_view source, StoryJson& out, std::string& error, int& errorLine);
};

struct StoryJson::Member {
    std::string first;
    StoryJson second;
};

} // namespace brindle
