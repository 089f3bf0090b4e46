/*
 * Replaces the global allocation operators so that a test can number allocations and make chosen
 * ones fail. Each new form passes its caller's return address to belege, which lets
 * sollFehlschlagen count and decide, then takes memory from malloc or posix_memalign and writes a
 * small head in front of the block. Each delete form ends in gibFrei, which reads that head to
 * find the address to free. Numbering runs between starte and stoppe; the balance of live blocks
 * is kept at all times and not reset.
 */
#include "tests/support/allokation/FehlschlagendeAllokation.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <link.h>
#include <new>

namespace zupo::test::allokation {

namespace {

// This state is constant-initialised, so the operators already work for static objects whose
// constructors allocate before main.
bool zaehlt = false;
std::uint64_t anzahl = 0;
std::uint64_t fehlschlagNummer = 0;
bool fehlschlagAuchDanach = false;
Regel fehlschlagRegel = nullptr;
std::uint64_t fehlschlaege = 0;
bool fehlschlagFremd = false;
std::int64_t belegt = 0;
std::int64_t belegtFremd = 0;
// The loaded segments of the library outside.
struct Bereich {
    const char* anfang;
    const char* ende;
};
Bereich fremd[16];
std::size_t fremdTeile = 0;
// One bit per numbered allocation, 1048576 in all, in a static array, since noting an allocation
// must not itself allocate.
constexpr std::uint64_t GEMERKT = 1 << 20;
std::uint64_t fremdBits[GEMERKT / 64] = {};

// In front of each block: how far its memory from malloc begins before it, and whether the library
// outside asked for it.
struct Kopf {
    // Distance from the start of the malloc memory to the block, which gibFrei subtracts again.
    // The head must stay no larger than alignof(std::max_align_t), the smallest distance used.
    std::uint32_t versatz;
    std::uint32_t fremd;
};

bool istFremd(const void* aufrufer) noexcept
{
    const auto* adresse = static_cast<const char*>(aufrufer);
    for (std::size_t i = 0; i < fremdTeile; ++i)
        if (adresse >= fremd[i].anfang && adresse < fremd[i].ende)
            return true;
    return false;
}

bool sollFehlschlagen(std::size_t groesse, bool fremd)
{
    if (!zaehlt)
        return false;
    // Counted before the decision, so the first allocation after starte has number 1 and a failed
    // one uses up its number too.
    ++anzahl;
    if (anzahl <= GEMERKT) {
        // Number 65 falls on bit 0 of word 1. The bit is cleared as well as set, because starte
        // leaves the bits of an earlier run in place.
        const std::uint64_t bit = std::uint64_t(1) << ((anzahl - 1) % 64);
        std::uint64_t& wort = fremdBits[(anzahl - 1) / 64];
        wort = fremd ? wort | bit : wort & ~bit;
    }
    // A rule takes precedence over the number. Without one, number 3 fails the third allocation,
    // with auchDanach the later ones too, and 0 fails none. The rule runs inside operator new, so
    // it must not allocate: that would call it again.
    const bool fehlschlag
        = fehlschlagRegel != nullptr
              ? fehlschlagRegel(anzahl, groesse)
              : fehlschlagNummer != 0
                    && (anzahl == fehlschlagNummer || (fehlschlagAuchDanach && anzahl > fehlschlagNummer));
    if (fehlschlag) {
        ++fehlschlaege;
        fehlschlagFremd = fehlschlagFremd || fremd;
    }
    return fehlschlag;
}

void* belege(std::size_t groesse, std::size_t ausrichtung, const void* aufrufer) noexcept
{
    const bool fremd = istFremd(aufrufer);
    if (sollFehlschlagen(groesse, fremd))
        return nullptr;
    // Alignment 64 and size 100 take 164 bytes, with the block at offset 64. Using the alignment
    // as the offset keeps the block aligned; the minimum leaves room for the head.
    const std::size_t versatz = ausrichtung < alignof(std::max_align_t) ? alignof(std::max_align_t) : ausrichtung;
    // Without this check a huge size would wrap around in the sum below and yield a block far too
    // small.
    if (groesse > static_cast<std::size_t>(-1) - versatz)
        return nullptr;
    void* speicher = nullptr;
    if (ausrichtung <= alignof(std::max_align_t))
        speicher = std::malloc(versatz + groesse);
    else if (::posix_memalign(&speicher, ausrichtung, versatz + groesse) != 0)
        speicher = nullptr;
    if (speicher == nullptr)
        return nullptr;
    char* block = static_cast<char*>(speicher) + versatz;
    const Kopf kopf{static_cast<std::uint32_t>(versatz), fremd ? 1u : 0u};
    std::memcpy(block - sizeof kopf, &kopf, sizeof kopf);
    ++belegt;
    if (fremd)
        ++belegtFremd;
    return block;
}

void* belegeOderWirf(std::size_t groesse, std::size_t ausrichtung, const void* aufrufer)
{
    if (void* block = belege(groesse, ausrichtung, aufrufer))
        return block;
    throw std::bad_alloc();
}

void gibFrei(void* block) noexcept
{
    if (block == nullptr)
        return;
    Kopf kopf;
    std::memcpy(&kopf, static_cast<char*>(block) - sizeof kopf, sizeof kopf);
    --belegt;
    // The mark set at allocation decides, not who frees, so the count falls by the same blocks
    // that raised it.
    if (kopf.fremd != 0)
        --belegtFremd;
    std::free(static_cast<char*>(block) - kopf.versatz);
}

constexpr std::size_t STANDARD = alignof(std::max_align_t);

} // namespace

void starte(std::uint64_t nummer, bool auchDanach)
{
    anzahl = 0;
    fehlschlaege = 0;
    fehlschlagFremd = false;
    fehlschlagNummer = nummer;
    fehlschlagAuchDanach = auchDanach;
    fehlschlagRegel = nullptr;
    zaehlt = true;
}

void starte(Regel regel)
{
    // Must come first, as it clears the rule.
    starte();
    fehlschlagRegel = regel;
}

std::uint64_t stoppe()
{
    // The counts and bits stay, so the run can still be queried afterwards.
    zaehlt = false;
    fehlschlagRegel = nullptr;
    return anzahl;
}

std::uint64_t getFehlschlaege()
{
    return fehlschlaege;
}

std::int64_t getBelegt()
{
    return belegt;
}

bool setzeFremdbibliothek(const char* namensteil)
{
    fremdTeile = 0;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* name) {
            // Returning 0 moves on to the next loaded object and 1 ends the walk, so only the
            // first match is used.
            if (info->dlpi_name == nullptr || std::strstr(info->dlpi_name, static_cast<const char*>(name)) == nullptr)
                return 0;
            for (int i = 0; i < info->dlpi_phnum && fremdTeile < std::size(fremd); ++i) {
                const ElfW(Phdr)& teil = info->dlpi_phdr[i];
                if (teil.p_type == PT_LOAD) {
                    const char* anfang = reinterpret_cast<const char*>(info->dlpi_addr + teil.p_vaddr);
                    fremd[fremdTeile++] = Bereich{anfang, anfang + teil.p_memsz};
                }
            }
            return 1;
        },
        const_cast<char*>(namensteil));
    return fremdTeile != 0;
}

std::int64_t getBelegtFremd()
{
    return belegtFremd;
}

bool istFehlschlagFremd()
{
    return fehlschlagFremd;
}

bool warFremd(std::uint64_t nummer)
{
    // Number 130 is bit 1 of word 2. The range check comes first, so the index stays inside the
    // array.
    return nummer >= 1 && nummer <= GEMERKT && (fremdBits[(nummer - 1) / 64] >> ((nummer - 1) % 64) & 1) != 0;
}

} // namespace zupo::test::allokation

namespace allokation = zupo::test::allokation;

// Every block of the operators below comes from malloc and goes back to free, behind a head of its own;
// what the compiler sees of a delete after inlining is a free of memory from new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#define ZUPO_AUFRUFER __builtin_extract_return_addr(__builtin_return_address(0))

void* operator new(std::size_t groesse)
{
    // The macro must be expanded in the operator itself: a helper function would see the operator
    // as its caller, not the code that asked for memory.
    return allokation::belegeOderWirf(groesse, allokation::STANDARD, ZUPO_AUFRUFER);
}

void* operator new[](std::size_t groesse)
{
    return allokation::belegeOderWirf(groesse, allokation::STANDARD, ZUPO_AUFRUFER);
}

void* operator new(std::size_t groesse, std::align_val_t ausrichtung)
{
    return allokation::belegeOderWirf(groesse, static_cast<std::size_t>(ausrichtung), ZUPO_AUFRUFER);
}

void* operator new[](std::size_t groesse, std::align_val_t ausrichtung)
{
    return allokation::belegeOderWirf(groesse, static_cast<std::size_t>(ausrichtung), ZUPO_AUFRUFER);
}

void* operator new(std::size_t groesse, const std::nothrow_t&) noexcept
{
    return allokation::belege(groesse, allokation::STANDARD, ZUPO_AUFRUFER);
}

void* operator new[](std::size_t groesse, const std::nothrow_t&) noexcept
{
    return allokation::belege(groesse, allokation::STANDARD, ZUPO_AUFRUFER);
}

void* operator new(std::size_t groesse, std::align_val_t ausrichtung, const std::nothrow_t&) noexcept
{
    return allokation::belege(groesse, static_cast<std::size_t>(ausrichtung), ZUPO_AUFRUFER);
}

void* operator new[](std::size_t groesse, std::align_val_t ausrichtung, const std::nothrow_t&) noexcept
{
    return allokation::belege(groesse, static_cast<std::size_t>(ausrichtung), ZUPO_AUFRUFER);
}

void operator delete(void* block) noexcept
{
    allokation::gibFrei(block);
}

void operator delete[](void* block) noexcept
{
    allokation::gibFrei(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    allokation::gibFrei(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    allokation::gibFrei(block);
}

// A nothrow new expression calls this form when the constructor throws; an ordinary delete
// expression does not.
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    allokation::gibFrei(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    allokation::gibFrei(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    allokation::gibFrei(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    allokation::gibFrei(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    allokation::gibFrei(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    allokation::gibFrei(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    allokation::gibFrei(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    allokation::gibFrei(block);
}
