// A small in-memory registry with the three calls the windows use to read it: open a key for
// reading, query a value into a caller's buffer, close the key. Values are raw bytes with a
// type code. Key paths and value names compare without regard to (ASCII) case. On this
// platform the registry starts empty; plat::registry fills it for tests.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

using RegKey = std::uint32_t; // a root or an open key; 0 is none
using RegStatus = long;       // 0 is success

// The one root.
inline constexpr RegKey HKEY_LOCAL_MACHINE = 1;

inline constexpr RegStatus RegOk = 0;
inline constexpr RegStatus RegNotFound = 1; // no such key or value
inline constexpr RegStatus RegBufferTooSmall = 2;
inline constexpr RegStatus RegBadHandle = 3;
inline constexpr RegStatus RegAccessDenied = 4;
inline constexpr RegStatus RegBadArgument = 5;

// Access asked for when opening a key. Keys can only be opened for reading.
inline constexpr std::uint32_t RegRead = 1;
inline constexpr std::uint32_t RegWrite = 2;

// Value types.
inline constexpr std::uint32_t RegText = 1;
inline constexpr std::uint32_t RegExpandText = 2;
inline constexpr std::uint32_t RegBinary = 3;
inline constexpr std::uint32_t RegNumber32 = 4;

// Opens `subKey` (a "\"-separated path, empty for the key itself) under `parent`, a root or an
// open key; `options` must be 0. On success `*result` is the new key's handle.
RegStatus RegOpenKeyExA(RegKey parent, const char* subKey, std::uint32_t options,
                        std::uint32_t access, RegKey* result);

// Reads the value `name` (null or empty for the key's default value) of an open key.
// `*byteCount` holds the buffer's size on entry and the value's size on return; a value larger
// than the buffer gives RegBufferTooSmall and copies nothing. With a null `data` only the type
// and size are returned. `reserved` must be null; `type` may be null.
RegStatus RegQueryValueExA(RegKey key, const char* name, std::uint32_t* reserved,
                           std::uint32_t* type, std::uint8_t* data, std::uint32_t* byteCount);

RegStatus RegCloseKey(RegKey key);

namespace registry {

// Stores a value, creating its key and the keys above it.
void SetValue(RegKey root, std::string_view key, std::string_view name, std::uint32_t type,
              std::vector<std::uint8_t> bytes);
// Empties the registry and forgets every open key.
void Clear();
// The number of keys open now.
int OpenKeys();

} // namespace registry

} // namespace plat
