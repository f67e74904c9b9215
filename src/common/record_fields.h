// How the lists in records.h become code. Each record is one list of its
// fields in order:
//   FIELD(type, name)             a field; type may be an array (int32_t[2])
//   FIELD(type, name, otherName)  one word known by two names
// SHMUP_RECORD turns a list into the struct and into ForEachField, which hands
// every field with its name to a visitor, in order (a word with two names
// under its first). The globals are one list too (SHMUP_GLOBALS in records.h);
// the helpers below declare and define them. The zeroing, the trace and the
// snapshot are made from these lists, so a field or a global added to a list
// reaches all of them.
#pragma once

#include <concepts>
#include <type_traits>

// clang-format off
#define SHMUP_DECLARE_FIELD(type, name, ...) \
    __VA_OPT__(union {) \
    std::type_identity_t<type> name; \
    __VA_OPT__(std::type_identity_t<type> __VA_ARGS__; };)
// clang-format on

#define SHMUP_VISIT_FIELD(type, name, ...) visit(#name, record.name);

#define SHMUP_RECORD(Type, LIST)                                                                   \
    struct Type {                                                                                  \
        LIST(SHMUP_DECLARE_FIELD)                                                                  \
    };                                                                                             \
    template <typename Record, typename Visit>                                                     \
    requires std::same_as<std::remove_const_t<Record>, Type>                                       \
    constexpr void ForEachField(Record& record, Visit&& visit)                                     \
    {                                                                                              \
        LIST(SHMUP_VISIT_FIELD)                                                                    \
    }

// A type made by SHMUP_RECORD.
template <typename T>
concept Described = requires(const T& record)
{
    ForEachField(record, [](const char*, const auto&) {});
};

// The kinds of global in SHMUP_GLOBALS: a record or word (written as the game
// runs), a table of slots with its in-use test, and a table built once at
// start-up.
#define SHMUP_DECLARE_GLOBAL(type, name) extern std::type_identity_t<type> name;
#define SHMUP_DECLARE_SLOTS(type, name, count, inUse) extern type name[count];
#define SHMUP_DEFINE_GLOBAL(type, name) std::type_identity_t<type> name;
#define SHMUP_DEFINE_SLOTS(type, name, count, inUse) type name[count];
#define SHMUP_SKIP_GLOBAL(...)
