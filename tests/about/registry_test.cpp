// The registry stand-in: opening keys for reading, querying values into a buffer, closing.
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using namespace plat;

constexpr const char* Key = "SOFTWARE\\Vendor\\Tool";

// The registry is shared by the whole test program, so values are cleared before and after a test.
class RegistryTest : public testing::Test {
protected:
    void SetUp() override { registry::Clear(); }
    void TearDown() override { registry::Clear(); }
};

TEST_F(RegistryTest, EmptyRegistryHasNoKeys) {
    RegKey key = 0;
    EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, Key, 0, RegRead, &key), RegOk);
    EXPECT_EQ(registry::OpenKeys(), 0);
}

TEST_F(RegistryTest, KeysAndValueNamesMatchRegardlessOfCase) {
    registry::SetValue(HKEY_LOCAL_MACHINE, Key, "Path", RegText, {'a', 'b', 0});
    RegKey key = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\VENDOR\\tool", 0, RegRead, &key), RegOk);
    std::array<std::uint8_t, 16> data{};
    // size goes in as the room in the buffer, 16, and comes back as the length of the value: 'a',
    // 'b' and the nul make 3.
    std::uint32_t size = data.size();
    std::uint32_t type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "pATH", nullptr, &type, data.data(), &size), RegOk);
    EXPECT_EQ(type, RegText);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(data[0], 'a');
    EXPECT_EQ(data[2], 0);
    EXPECT_EQ(RegCloseKey(key), RegOk);
    EXPECT_EQ(registry::OpenKeys(), 0);
}

TEST_F(RegistryTest, KeysAboveAValueExistAndSubkeysOpenFromAnOpenKey) {
    // Storing a value at the full path is enough to make the key above it, SOFTWARE\Vendor, exist
    // as well.
    registry::SetValue(HKEY_LOCAL_MACHINE, Key, "n", RegNumber32, {1, 0, 0, 0});
    RegKey vendor = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", 0, RegRead, &vendor), RegOk);
    RegKey tool = 0;
    ASSERT_EQ(RegOpenKeyExA(vendor, "Tool", 0, RegRead, &tool), RegOk);
    std::uint32_t size = 0;
    std::uint32_t type = 0;
    // Without a data buffer the query succeeds and just reports type and size, so a caller can ask
    // for the length first.
    EXPECT_EQ(RegQueryValueExA(tool, "n", nullptr, &type, nullptr, &size), RegOk);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(type, RegNumber32);
    RegKey other = 0;
    // A path has to match whole key names: To is the start of Tool but no key itself.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\To", 0, RegRead, &other),
              RegNotFound);
    RegCloseKey(tool);
    RegCloseKey(vendor);
}

TEST_F(RegistryTest, ValueLargerThanTheBufferFailsAndTellsItsSize) {
    // Round brackets make nine bytes of value 7; with braces the vector would hold the two bytes 9
    // and 7.
    registry::SetValue(HKEY_LOCAL_MACHINE, Key, "v", RegBinary, std::vector<std::uint8_t>(9, 7));
    RegKey key = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, Key, 0, RegRead, &key), RegOk);
    std::array<std::uint8_t, 8> data{};
    std::uint32_t size = data.size();
    EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, data.data(), &size), RegBufferTooSmall);
    EXPECT_EQ(size, 9u);
    EXPECT_EQ(data[0], 0) << "nothing is copied";
    // The failed query left 9 here. The buffer still has room for 8, so its true size is put back
    // before size is used again.
    size = 8;
    EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, nullptr, data.data(), &size), RegNotFound);
    RegCloseKey(key);
}

TEST_F(RegistryTest, KeysOpenForReadingOnly) {
    registry::SetValue(HKEY_LOCAL_MACHINE, Key, "v", RegText, {'x'});
    RegKey key = 0;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, Key, 0, RegRead | RegWrite, &key), RegAccessDenied);
    EXPECT_EQ(registry::OpenKeys(), 0);
}

TEST_F(RegistryTest, UnknownHandlesAreRefused) {
    RegKey key = 0;
    EXPECT_EQ(RegOpenKeyExA(12345, "", 0, RegRead, &key), RegBadHandle);
    std::uint32_t size = 0;
    EXPECT_EQ(RegQueryValueExA(12345, "v", nullptr, nullptr, nullptr, &size), RegBadHandle);
    EXPECT_EQ(RegCloseKey(12345), RegBadHandle);
    // An empty subkey name opens the root key itself, which gives a valid handle to close twice.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, RegRead, &key), RegOk);
    EXPECT_EQ(RegCloseKey(key), RegOk);
    EXPECT_EQ(RegCloseKey(key), RegBadHandle) << "a key closes once";
}

} // namespace
