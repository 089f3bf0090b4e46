/*
 * Tables of input and expected error number drive the verifiers for short and full dates, e-mail
 * addresses, country codes and tax office numbers, where 0 means accepted. The date and e-mail
 * checks decide from the text alone and run with a null host. The other two ask a fake host, which
 * holds the known values and logs each question, and they accept everything when no host is given.
 */
#include "FakeDefdatenSteuernummer.h"

#include "rules/checks/DatumEmailLandVerifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace {

using testhilfen::FakeDefdatenSteuernummer;

struct Fall {
    const char* wert;
    std::int32_t id;
};

template <class Verifier, std::size_t N>
void pruefeFaelle(Verifier& verifier, const Fall (&faelle)[N], const IDefdatenSteuernummer* defdaten = nullptr)
{
    for (const Fall& fall : faelle)
        EXPECT_EQ(verifier.pruefe(fall.wert, defdaten), fall.id) << "'" << fall.wert << "'";
}

TEST(DatumMMJJVerifier, Faelle)
{
    const Fall faelle[] = {
        {"12.99", 0}, {"01.00", 0}, {"10.12", 0}, {"", 401},      {"1.12", 401},    {"13.12", 401},
        {"00.12", 401}, {"19.12", 401}, {"20.12", 401}, {"01-12", 401}, {"01.123", 401}, {"01.1a", 401},
    };
    DatumMMJJVerifier verifier;
    pruefeFaelle(verifier, faelle);
}

TEST(DatumTTMMJJVerifier, Faelle)
{
    // February goes by the two-digit year: 04 and 00 count as leap years, 01 does not. The form is
    // checked too, so a four-digit year or slashes are refused.
    const Fall faelle[] = {
        {"29.02.04", 0},   {"29.02.00", 0},   {"28.02.01", 0},   {"29.02.01", 401}, {"30.02.04", 401},
        {"30.04.12", 0},   {"31.04.12", 401}, {"31.06.12", 401}, {"31.09.12", 401}, {"31.11.12", 401},
        {"31.01.12", 0},   {"31.12.12", 0},   {"32.01.12", 401}, {"39.01.12", 401}, {"15.13.12", 401},
        {"15.00.12", 401}, {"15.19.12", 401}, {"00.01.12", 401}, {"", 401},         {"1.01.12", 401},
        {"01.01.2012", 401}, {"01/01/12", 401},
    };
    DatumTTMMJJVerifier verifier;
    pruefeFaelle(verifier, faelle);
}

TEST(EMailVerifier, Faelle)
{
    const Fall faelle[] = {
        {"max.muster@example.de", 0},
        {"a_b%c+d-e@sub.example.museum", 0},
        {"x@y.abcdefghijklm", 0},   // 13 letters
        {"", 501},
        {"max.muster@example", 501}, // no dot after the "@"
        {"max@example.d", 501},      // top-level part of one letter
        {"x@y.abcdefghijklmn", 501}, // 14 letters
        {"max muster@example.de", 501},
        {"@example.de", 501},
        {"max@@example.de", 501},
        {"jörg@example.de", 501},
    };
    EMailVerifier verifier;
    pruefeFaelle(verifier, faelle);
}

TEST(LaenderkuerzelVerifier, DerHostEntscheidet)
{
    LaenderkuerzelVerifier verifier;
    for (const char* wert : {"", "D", "XYZ"})
        EXPECT_EQ(verifier.pruefe(wert, nullptr), 0) << wert;

    FakeDefdatenSteuernummer host;
    host.laenderkuerzel = {"D", ""};
    EXPECT_EQ(verifier.pruefe("D", &host), 0);
    EXPECT_EQ(verifier.pruefe("", &host), 0);
    // The value reaches the host unchanged, so case matters, and the log shows that even the empty
    // text is asked.
    EXPECT_EQ(verifier.pruefe("d", &host), 801);
    EXPECT_EQ(host.protokoll, (std::vector<std::string>{"land(D)", "land()", "land(d)"}));
}

TEST(BundesfinanzamtsnummerVerifier, VierZiffernDieDerHostKennt)
{
    BundesfinanzamtsnummerVerifier verifier;
    for (const char* wert : {"", "12", "abcd", "9999"})
        EXPECT_EQ(verifier.pruefe(wert, nullptr), 0) << wert;

    FakeDefdatenSteuernummer host;
    host.finanzaemter = {9181, 42};
    // 201 stands for a wrong form, 202 for four digits the host does not know. "0042" matches 42
    // because the digits are compared as a number, while "+918" fails despite its four characters.
    const Fall faelle[] = {
        {"9181", 0}, {"0042", 0}, {"", 201}, {"918", 201}, {"91811", 201}, {"91a1", 201}, {"+918", 201},
        {"9182", 202},
    };
    pruefeFaelle(verifier, faelle, &host);
    EXPECT_EQ(host.protokoll.back(), "bekannt(9182)");
}

} // namespace
} // namespace tarvikrules_27_0
