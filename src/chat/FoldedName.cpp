#include "chat/FoldedName.h"

#include <cstring>

namespace {

// The finalizer of SplitMix64: every bit of the input reaches every bit of the output.
quint64 mix(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

} // namespace

size_t qHash(const FoldedName& name, size_t seed) noexcept
{
    const QChar* units = name.text.constData();
    qsizetype left = name.text.size();
    quint64 h = mix(quint64(seed) ^ quint64(left));
    // Four units at a time, the last word padded with zeros.
    for (; left >= 4; left -= 4, units += 4) {
        quint64 word;
        std::memcpy(&word, units, sizeof word);
        h = mix(h ^ word);
    }
    quint64 word = 0;
    std::memcpy(&word, units, std::size_t(left) * sizeof(char16_t));
    return size_t(mix(h ^ word));
}
