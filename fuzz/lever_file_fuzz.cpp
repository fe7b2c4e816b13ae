// libFuzzer target for the lever file's reader: it must never crash, every message it gives is
// short, it reads the same from the part of a file that the program reads as from the whole
// text, every text it accepts gives back the same eight values after a save and a load, and
// nothing after the eighth line of a saved file changes what is read.
#include "pelm.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

namespace {

constexpr std::size_t MaxMessage = 200; // bytes, with the file named "pelmutil.dat"

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fputs(what, stderr);
        std::abort();
    }
}

// The table read from `text`, or the message of its failure.
std::variant<pelm::LeverTable, std::string> Outcome(std::string_view text) {
    try {
        return pelm::ParseLevers(text, "pelmutil.dat");
    } catch (const pelm::LeverFileError& e) {
        return std::string(e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pelm::LeverTable saved({17, -4, 300, 0, 15, 255, 32767, -32768});
    Check(pelm::ParseLevers(pelm::FormatLevers(saved.masks()) + std::string(text),
                            "pelmutil.dat") == saved,
          "text after the eighth line changed what was read\n");

    const auto outcome = Outcome(text);
    Check(outcome == Outcome(text.substr(0, pelm::LeverTextLimit)),
          "the part of the file that is read gave another outcome than the whole text\n");
    if (const auto* message = std::get_if<std::string>(&outcome)) {
        Check(message->size() <= MaxMessage, "a message is too long\n");
        return 0;
    }
    const auto& table = std::get<pelm::LeverTable>(outcome);
    Check(pelm::ParseLevers(pelm::FormatLevers(table.masks()), "pelmutil.dat") == table,
          "a saved table read back differently\n");
    return 0;
}
