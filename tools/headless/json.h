// A small writer of one-line JSON, for the trace and the draw log.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

struct Json {
    std::string out;
    bool first = true; // no comma before the next item of the open object or array

    void Sep()
    {
        if (!first) {
            out += ',';
        }
        first = false;
    }
    void Key(const char* key)
    {
        Sep();
        out += '"';
        out += key;
        out += "\":";
        first = true;
    }
    void Int(int64_t v)
    {
        Sep();
        out += std::to_string(v);
    }
    // Enough digits to read the same value back; not-a-number and infinities as null.
    void Real(double v, int digits)
    {
        Sep();
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
        char text[40];
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        out += text;
    }
    void Float(float v) { Real(v, 9); }
    void Double(double v) { Real(v, 17); }
    void String(const char* s, size_t length)
    {
        Sep();
        out += '"';
        for (size_t i = 0; i < length; i++) {
            const char c = s[i];
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out += c;
            }
        }
        out += '"';
    }
    void String(const std::string& s) { String(s.data(), s.size()); }
    void Open(char c)
    {
        Sep();
        out += c;
        first = true;
    }
    void Close(char c)
    {
        out += c;
        first = false;
    }
    void Field(const char* key, int64_t v)
    {
        Key(key);
        Int(v);
    }
};
