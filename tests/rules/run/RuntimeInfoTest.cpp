/*
 * Feeds getRuntimeInfo from a validator that answers out of a table and compares the whole
 * returned result, so a surplus entry fails a case just as a missing one does. The table cases
 * each start from the answers of form 50/2012 and replace some of them before the call. A second
 * test covers the two ways out by exception: an error raised by the validator, and a null pointer
 * in place of one.
 */
#include "rules/meta/IXAValidator.h"
#include "rules/run/RuntimeInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace tarvikrules_27_0 {
namespace {

// Answers getInfo from a table; an unknown key raises as the generated validator does.
class InfoValidator : public IXAValidator {
public:
    explicit InfoValidator(std::map<std::string, boost::any> antworten) : antworten_(std::move(antworten)) {}

    void checkAll(IDaten*, const ApplikationsBedingungen&, IErgebnis*, const ValidierungsModus&, ILogger*) override {}
    void check(IDaten*, const FeldMenge&, const ApplikationsBedingungen&, IErgebnis*, const ValidierungsModus&,
               ILogger*) override
    {
    }
    IMetaDatenartVZApp* getMeta() override { return nullptr; }
    boost::any getInfo(const std::string& schluessel) const override
    {
        const auto it = antworten_.find(schluessel);
        // A missing key and a key with an empty any differ: the first raises here, the second is
        // returned and must be coped with by the caller.
        if (it == antworten_.end())
            throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
        return it->second;
    }

private:
    std::map<std::string, boost::any> antworten_;
};

// The meta information of form 50/2012.
std::map<std::string, boost::any> formular50_2012()
{
    // The held types matter as much as the values: VZbasiert is a bool and the texts are
    // std::string, since boost::any does not convert between types. AppVersion is present but
    // empty, so asking for it does not raise.
    return {{"Version", std::string("1.8.7.11.10")}, {"BranchUrsprung", std::string()},
            {"Datenart", std::string("50")},          {"VZbasiert", true},
            {"VZ", std::string("2012")},              {"AppVersion", boost::any()}};
}

struct InfoFall {
    const char* name;
    // An entry here can replace or add an answer but not remove one; a missing key needs an erase,
    // as in the second test.
    std::map<std::string, boost::any> aenderungen; // replace answers of form 50/2012
    RuntimeInfo erwartet;
};

TEST(RuntimeInfoTest, PublishesNonEmptyTextsByDataKind)
{
    const InfoFall faelle[] = {
        {"form 50/2012: no Branch-Information for the empty branch",
         {},
         {{"Label-Information", "1.8.7.11.10"},
          {"Datenart", "50"},
          {"Veranlagungszeitraum", "2012"},
          {"XAL Runtime-Version", "27_0"}}},
        {"not year-based: the application version instead of the year",
         {{"VZbasiert", false}, {"AppVersion", std::string("3.1")}, {"BranchUrsprung", std::string("B7")}},
         {{"Label-Information", "1.8.7.11.10"},
          {"Branch-Information", "B7"},
          {"Datenart", "50"},
          {"Version", "3.1"},
          {"XAL Runtime-Version", "27_0"}}},
        {"VZbasiert as a text: neither year nor version",
         {{"VZbasiert", std::string("true")}, {"AppVersion", std::string("3.1")}},
         {{"Label-Information", "1.8.7.11.10"}, {"Datenart", "50"}, {"XAL Runtime-Version", "27_0"}}},
        {"empty, absent or non-string answers: only the runtime version",
         {{"Version", std::string()},
          {"Datenart", "50"}, // a character pointer, not a text
          {"VZbasiert", boost::any()},
          {"BranchUrsprung", 7}},
         {{"XAL Runtime-Version", "27_0"}}},
        {"year-based with an empty year",
         {{"VZ", std::string()}},
         {{"Label-Information", "1.8.7.11.10"}, {"Datenart", "50"}, {"XAL Runtime-Version", "27_0"}}},
    };
    for (const InfoFall& fall : faelle) {
        // A fresh copy for each case keeps the replacements of one case out of the next.
        std::map<std::string, boost::any> antworten = formular50_2012();
        for (const auto& aenderung : fall.aenderungen)
            antworten[aenderung.first] = aenderung.second;
        const InfoValidator validator(antworten);
        EXPECT_EQ(getRuntimeInfo(&validator), fall.erwartet) << fall.name;
    }
}

TEST(RuntimeInfoTest, FailuresOfTheValidatorPassAndANullValidatorIsRefused)
{
    // VZbasiert stays true, so the year is asked for and the erased key makes getInfo raise. The
    // two expected types cannot stand in for each other, because std::invalid_argument derives
    // from std::logic_error and not from std::runtime_error.
    std::map<std::string, boost::any> ohneVz = formular50_2012();
    ohneVz.erase("VZ");
    const InfoValidator validator(ohneVz);
    EXPECT_THROW(getRuntimeInfo(&validator), std::runtime_error);
    EXPECT_THROW(getRuntimeInfo(nullptr), std::invalid_argument);
}

} // namespace
} // namespace tarvikrules_27_0
