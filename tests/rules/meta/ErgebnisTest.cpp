/*
 * Checks two collectors of errors and hints. The facade keeps entries and counts them by category,
 * while the wrapper records an entry and then passes the finding on to another sink. Findings
 * arrive with raw identifier pointers whose ownership moves to the receiver, so the entries must
 * hold their own copies.
 */
#include "rules/meta/ErgebnisFacade.h"
#include "rules/meta/ErgebnisWrapper.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

// The tests pass the result straight to a collector and do not delete it; the receiver has to.
IdentifierImpl* neu(const std::string& name, int usb = -2)
{
    return new IdentifierImpl(name, std::vector<int>{1, 2}, usb);
}

TEST(ErgebnisFacadeTest, KeepsCopiesAndCountsErrorsAndHintsByCategory)
{
    ErgebnisFacade facade;
    facade.addFehler("/USt2A/AbgabeUR/UR_10007", "10007", neu("A", 3), neu("B"), "Text 1", 1);
    facade.addHinweis("formalePruefung", "testIDNummer", neu("C"), neu("C"), "Text 2", 1);
    facade.addFehler("formalePruefung", "feldLeer", neu("D"), neu("D"), "Text 3", 2);

    // Errors and hints count together: category 1 holds "Text 1", an error, and "Text 2", a hint.
    EXPECT_EQ(facade.getAnzahl(1), 2);
    EXPECT_EQ(facade.getAnzahl(2), 1);
    EXPECT_EQ(facade.getAnzahl(0), 0);
    // No finding carries the name "beliebig", yet the count is the full 2, so the name does not
    // narrow it here.
    EXPECT_EQ(facade.getAnzahlFuer("beliebig", 1), 2);

    const auto& eintraege = facade.getEintraege();
    ASSERT_EQ(eintraege.size(), 3u);
    // Here 0 marks an error and 1 a hint, the reverse of istFehler in the wrapper's entries.
    EXPECT_EQ(eintraege[0].art, 0);
    EXPECT_EQ(eintraege[1].art, 1);
    EXPECT_EQ(eintraege[0].id, "10007");
    EXPECT_EQ(eintraege[0].regel, "/USt2A/AbgabeUR/UR_10007");
    EXPECT_EQ(eintraege[0].text, "Text 1");
    EXPECT_EQ(eintraege[0].feld, IdentifierImpl("A", std::vector<int>{1, 2}, 3));
    EXPECT_EQ(eintraege[0].feld2.getName(), "B");
    EXPECT_EQ(eintraege[2].kategorie, 2);
}

TEST(ErgebnisFacadeTest, SamePointerTwiceAndNullAreSafe)
{
    // The sanitizer build turns a double delete or a leak into a failure.
    ErgebnisFacade facade;
    // One object serves as both fields, so the receiver may delete it only once and must still
    // fill both copies.
    IdentifierImpl* beide = neu("A");
    facade.addFehler("r", "id", beide, beide, "t", 1);
    facade.addHinweis("r", "id", nullptr, neu("B"), "t", 1);
    ASSERT_EQ(facade.getEintraege().size(), 2u);
    EXPECT_EQ(facade.getEintraege()[0].feld2.getName(), "A");
    // A null field becomes an identifier with an empty name; the entry is not dropped.
    EXPECT_EQ(facade.getEintraege()[1].feld.getName(), "");
}

// Counts like a host sink (errors only) and takes ownership; may be told to throw.
class ZaehlendesErgebnis : public IErgebnis {
public:
    void addHinweis(const std::string&, const std::string&, IIdentifier* feld, IIdentifier* feld2,
                    const std::string&, std::int32_t) override
    {
        nimm(feld, feld2);
        ++hinweise;
    }
    void addFehler(const std::string&, const std::string&, IIdentifier* feld, IIdentifier* feld2,
                   const std::string&, std::int32_t kategorie) override
    {
        nimm(feld, feld2);
        // Errors of other categories are taken over but not counted.
        if (kategorie == 1)
            ++fehler;
    }
    // The category is ignored; the answer is the number of category 1 errors.
    std::int32_t getAnzahl(std::int32_t) override { return fehler; }

    bool wirft = false;
    int fehler = 0;
    int hinweise = 0;
    std::string ersterName;

private:
    void nimm(IIdentifier* feld, IIdentifier* feld2)
    {
        // Both pointers get an owner before anything can throw, so they are freed even when the
        // sink refuses the finding.
        std::unique_ptr<IIdentifier> a(feld), b(feld2);
        // While no name is stored yet, feld is dereferenced and must not be null.
        if (ersterName.empty())
            ersterName = feld->getName();
        if (wirft)
            throw std::runtime_error("Senke voll");
    }
};

TEST(ErgebnisWrapperTest, RecordsEveryFindingAndForwardsIt)
{
    ZaehlendesErgebnis senke;
    ErgebnisWrapper wrapper(&senke);
    wrapper.addFehler("/USt2A/AbgabeUR/UR_10007", "10007", neu("A", 3), neu("B"), "Fehlertext", 1);
    wrapper.addHinweis("/UR/Summenberechnung/UR_1", "1", neu("C"), neu("C2"), "Hinweistext", 2);

    EXPECT_EQ(senke.fehler, 1);
    EXPECT_EQ(senke.hinweise, 1);
    EXPECT_EQ(senke.ersterName, "A");
    EXPECT_EQ(wrapper.getAnzahl(1), 1);

    const auto& eintraege = wrapper.getEintraege();
    ASSERT_EQ(eintraege.size(), 2u);
    EXPECT_EQ(eintraege[0].regel, "/USt2A/AbgabeUR/UR_10007");
    EXPECT_EQ(eintraege[0].id, "10007");
    // The sink has already deleted the identifiers passed in, so this comparison holds only if the
    // wrapper copied them before forwarding.
    EXPECT_EQ(eintraege[0].feld, IdentifierImpl("A", std::vector<int>{1, 2}, 3));
    EXPECT_EQ(eintraege[0].text, "Fehlertext");
    EXPECT_EQ(eintraege[0].kategorie, 1);
    EXPECT_EQ(eintraege[0].istFehler, 1);
    EXPECT_EQ(eintraege[1].istFehler, 0);
    EXPECT_EQ(eintraege[1].feld.getName(), "C");
}

TEST(ErgebnisWrapperTest, RecordsBeforeTheWrappedSinkThrows)
{
    ZaehlendesErgebnis senke;
    senke.wirft = true;
    ErgebnisWrapper wrapper(&senke);
    // The sink's exception must reach the caller, and the entry must already exist by then.
    // Recording after forwarding would lose it.
    EXPECT_THROW(wrapper.addFehler("r", "id", neu("A"), neu("B"), "t", 1), std::runtime_error);
    ASSERT_EQ(wrapper.getEintraege().size(), 1u);
    EXPECT_EQ(wrapper.getEintraege()[0].feld.getName(), "A");
}

} // namespace
} // namespace tarvikrules_27_0
