/*
 * Keeps keys, values and open handles in one process-wide Hive and answers the open, query and
 * close calls from it. SetValue stores a value under a folded path, RegOpenKeyExA turns such a
 * path into a numbered handle, and RegQueryValueExA goes from the handle back to the path and on
 * to the value. Both sides normalise names through Folded and Joined, which is what makes lookups
 * ignore case. A query needs a handle from an earlier open, and RegCloseKey ends that handle's
 * life.
 */
#include "platform/registry.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace plat {

namespace {

// A key: its root and its path in lower case, without a leading or trailing "\".
using Path = std::pair<RegKey, std::string>;

struct Value {
    std::uint32_t type;
    std::vector<std::uint8_t> bytes;
};

// Values are found by key path plus folded name, not through the handle, so a value stored after a
// key was opened is visible through that handle.
struct Hive {
    std::set<Path> keys;
    std::map<std::pair<Path, std::string>, Value> values;
    std::map<RegKey, Path> open;
    RegKey next = FirstHandle;

    // Starting at 0x100 keeps handles apart from 0, which means none, and from the root's number
    // 1.
    static constexpr RegKey FirstHandle = 0x100;
};

Hive& TheHive() {
    static Hive hive;
    return hive;
}

// Changes only A to Z and leaves other bytes alone, so the result does not depend on the locale.
std::string Folded(std::string_view text) {
    std::string folded(text);
    std::ranges::transform(folded, folded.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return folded;
}

// Strips outer backslashes and folds case before joining: base "a" with sub "\B\C\" gives "a\b\c".
// Doubled backslashes inside the path are kept. When either part is empty no separator is added,
// so a path never gains a stray one.
std::string Joined(const std::string& base, std::string_view sub) {
    std::string path = Folded(sub);
    const auto first = path.find_first_not_of('\\');
    const auto last = path.find_last_not_of('\\');
    // A sub made only of backslashes has no first character to keep; without this test substr
    // would throw on npos.
    path = first == std::string::npos ? std::string() : path.substr(first, last - first + 1);
    if (base.empty() || path.empty()) {
        return base + path;
    }
    return base + '\\' + path;
}

bool IsRoot(RegKey key) {
    return key == HKEY_LOCAL_MACHINE;
}

} // namespace

RegStatus RegOpenKeyExA(RegKey parent, const char* subKey, std::uint32_t options,
                        std::uint32_t access, RegKey* result) {
    if (!result || options != 0) {
        return RegBadArgument;
    }
    Hive& hive = TheHive();
    Path base;
    if (IsRoot(parent)) {
        base = {parent, {}};
    } else if (const auto it = hive.open.find(parent); it != hive.open.end()) {
        base = it->second;
    } else {
        return RegBadHandle;
    }
    // Only the write bit is refused. Like the other failures, this leaves `*result` untouched.
    if ((access & RegWrite) != 0) {
        return RegAccessDenied;
    }
    const Path path{base.first, Joined(base.second, subKey ? subKey : "")};
    // The root has an empty path and opens even when nothing has been stored.
    if (!path.second.empty() && !hive.keys.contains(path)) {
        return RegNotFound;
    }
    const RegKey handle = hive.next++;
    hive.open.emplace(handle, path);
    *result = handle;
    return RegOk;
}

RegStatus RegQueryValueExA(RegKey key, const char* name, std::uint32_t* reserved,
                           std::uint32_t* type, std::uint8_t* data, std::uint32_t* byteCount) {
    if (reserved || !byteCount) {
        return RegBadArgument;
    }
    Hive& hive = TheHive();
    // Only opened handles are looked up here, so the root's own number gives RegBadHandle; open it
    // with an empty subKey first.
    const auto open = hive.open.find(key);
    if (open == hive.open.end()) {
        return RegBadHandle;
    }
    const auto it = hive.values.find({open->second, Folded(name ? name : "")});
    if (it == hive.values.end()) {
        return RegNotFound;
    }
    const Value& value = it->second;
    const auto size = static_cast<std::uint32_t>(value.bytes.size());
    // The needed size is reported so that the caller can retry with a larger buffer; `type` is not
    // written on this path.
    if (data && size > *byteCount) {
        *byteCount = size;
        return RegBufferTooSmall;
    }
    if (data) {
        std::ranges::copy(value.bytes, data);
    }
    if (type) {
        *type = value.type;
    }
    *byteCount = size;
    return RegOk;
}

RegStatus RegCloseKey(RegKey key) {
    // Closing a handle twice gives RegBadHandle the second time, because the first call erased it.
    return TheHive().open.erase(key) == 1 ? RegOk : RegBadHandle;
}

namespace registry {

void SetValue(RegKey root, std::string_view key, std::string_view name, std::uint32_t type,
              std::vector<std::uint8_t> bytes) {
    if (!IsRoot(root)) {
        throw std::invalid_argument("registry values can only be stored under a root key");
    }
    Hive& hive = TheHive();
    const Path path{root, Joined({}, key)};
    // RegOpenKeyExA looks for an exact path, so the ancestors need entries of their own: "a\b\c"
    // adds "a" and "a\b" here, and the full path after the loop.
    for (auto end = path.second.find('\\'); end != std::string::npos;
         end = path.second.find('\\', end + 1)) {
        hive.keys.insert({root, path.second.substr(0, end)});
    }
    hive.keys.insert(path);
    // Assignment replaces the type and bytes of a value already stored under the same name.
    hive.values[{path, Folded(name)}] = Value{type, std::move(bytes)};
}

// The handle counter is not reset, so a handle from before the call is not handed out again and
// gives RegBadHandle.
void Clear() {
    Hive& hive = TheHive();
    hive.keys.clear();
    hive.values.clear();
    hive.open.clear();
}

int OpenKeys() {
    return static_cast<int>(TheHive().open.size());
}

} // namespace registry

} // namespace plat
