#pragma once

#include <cstddef>

#include <QString>

// A case-folded account name as a hash key. QHash hashes a string of more than eight bytes with
// SipHash, which cost more than all the rest of showing a channel line; a name is hashed here
// with a cheaper mix, still seeded with QHash's seed of the process, so a server cannot choose
// names that all fall in the same place.
struct FoldedName
{
    QString text;

    friend bool operator==(const FoldedName& a, const FoldedName& b) { return a.text == b.text; }
};

size_t qHash(const FoldedName& name, size_t seed) noexcept;
