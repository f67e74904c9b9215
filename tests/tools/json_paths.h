// Reads one line of JSON into its leaves: the path of each value ("a.b",
// "list[].x" for every element of an array, without its index) with the
// value's text, in order. Enough for the runner's own output; returns false
// on anything it cannot read.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace runnertest {

using JsonLeaves = std::vector<std::pair<std::string, std::string>>;

class JsonPathReader {
  public:
    explicit JsonPathReader(const std::string& text) : s(text) {}

    bool Read(JsonLeaves& leaves) { return Value("", leaves) && i == s.size(); }

  private:
    const std::string& s;
    size_t i = 0;

    bool String(std::string& out)
    {
        if (s[i] != '"') {
            return false;
        }
        for (i++; i < s.size() && s[i] != '"'; i++) {
            if (s[i] == '\\') {
                out += s[i++];
            }
            out += s[i];
        }
        return i++ < s.size();
    }

    bool Value(const std::string& path, JsonLeaves& leaves)
    {
        if (i >= s.size()) {
            return false;
        }
        const char open = s[i];
        if (open == '{' || open == '[') {
            const char close = open == '{' ? '}' : ']';
            i++;
            while (i < s.size() && s[i] != close) {
                std::string key;
                if (open == '{' && (!String(key) || s[i++] != ':')) {
                    return false;
                }
                const std::string inner =
                    open == '{' ? (path.empty() ? key : path + "." + key) : path + "[]";
                if (!Value(inner, leaves)) {
                    return false;
                }
                if (s[i] == ',') {
                    i++;
                }
            }
            return i++ < s.size();
        }
        std::string text;
        if (open == '"') {
            if (!String(text)) {
                return false;
            }
        } else {
            const size_t start = i;
            while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']') {
                i++;
            }
            text = s.substr(start, i - start);
        }
        leaves.emplace_back(path, text);
        return !text.empty() || open == '"';
    }
};

} // namespace runnertest
