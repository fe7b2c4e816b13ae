// libFuzzer target for the lever file's reader: it must never crash, and every text it
// accepts must give back the same eight values after a save and a load.
#include "pelm.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pelm::LeverTable table;
    try {
        table = pelm::ParseLevers(text, "pelmutil.dat");
    } catch (const pelm::LeverFileError&) {
        return 0;
    }
    const std::string saved = pelm::FormatLevers(table.masks());
    if (pelm::ParseLevers(saved, "pelmutil.dat") != table) {
        std::fputs("a saved table read back differently\n", stderr);
        std::abort();
    }
    return 0;
}
