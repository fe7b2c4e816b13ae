// libFuzzer target for the lever file's reader: it must never crash, every text it accepts must
// give back the same eight values after a save and a load, and nothing after the eighth line of a
// saved file changes what is read.
#include "pelm.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fputs(what, stderr);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pelm::LeverTable saved({17, -4, 300, 0, 15, 255, 32767, -32768});
    Check(pelm::ParseLevers(pelm::FormatLevers(saved.masks()) + std::string(text),
                            "pelmutil.dat") == saved,
          "text after the eighth line changed what was read\n");

    pelm::LeverTable table;
    try {
        table = pelm::ParseLevers(text, "pelmutil.dat");
    } catch (const pelm::LeverFileError&) {
        return 0;
    }
    Check(pelm::ParseLevers(pelm::FormatLevers(table.masks()), "pelmutil.dat") == table,
          "a saved table read back differently\n");
    return 0;
}
