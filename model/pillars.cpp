// Pillar flags, the state index and the pulls of the levers.
#include "pelm.h"

namespace pelm {

Pillars PillarState;

int PackState(bool nwUp, bool neUp, bool swUp, bool seUp, bool nwGreen, bool neGreen, bool swGreen,
              bool seGreen) {
    int state = 0;
    if (nwUp)
        state += 1;
    if (neUp)
        state += 2;
    if (swUp)
        state += 4;
    if (seUp)
        state += 8;
    if (nwGreen)
        state += 16;
    if (neGreen)
        state += 32;
    if (swGreen)
        state += 64;
    if (seGreen)
        state += 128;
    return state;
}

void UnpackState(std::int16_t value, bool& nwUp, bool& neUp, bool& swUp, bool& seUp, bool& nwGreen,
                 bool& neGreen, bool& swGreen, bool& seGreen) {
    // Signed comparison and subtraction from the top bit down: a value above 255 keeps every
    // test true, a negative value keeps every test false.
    int v = value;
    bool* const outputs[] = {&seGreen, &swGreen, &neGreen, &nwGreen, &seUp, &swUp, &neUp};
    int bit = 128;
    for (bool* out : outputs) {
        *out = v >= bit;
        if (*out)
            v -= bit;
        bit /= 2;
    }
    nwUp = v >= 1;
}

int StateIndex(const Pillars& p) {
    return PackState(p.NWP, p.NEP, p.SWP, p.SEP, p.NWC, p.NEC, p.SWC, p.SEC);
}

void SetCorners(Pillars& p, int state) {
    UnpackState(static_cast<std::int16_t>(state), p.NWP, p.NEP, p.SWP, p.SEP, p.NWC, p.NEC, p.SWC,
                p.SEC);
}

void PullLeverC(Pillars& p) {
    p.CTRC = !p.CTRC;
    p.NWP = !p.NWP;
    p.NEP = !p.NEP;
    p.SWP = !p.SWP;
    p.SEP = !p.SEP;
}

} // namespace pelm
