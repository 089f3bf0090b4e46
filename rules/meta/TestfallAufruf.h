#pragma once

#include "rules/meta/IApplikationsBed.h"

namespace tarvikrules_27_0 {

class ErgebnisWrapper;
class IDaten;
class ILogger;
class IMetaDataValidierung;
class ValidierungsModus;

// Writes the debug test case of one validator call: the data, the selected fields (empty for a whole
// check), the conditions, the recorded findings, a copy of the modus, the logger, the whole-check flag
// and the metadata view.
using TestfallSchreiber
    = void (*)(const IDaten* daten, const FeldMenge& felder, const ApplikationsBedingungen& bedingungen,
               const ErgebnisWrapper& ergebnisWrapper, const ValidierungsModus& modus, ILogger* logger,
               bool istCheckAll, const IMetaDataValidierung& meta);

// The record of one validator call for the debug test-case output. It owns nothing; everything it
// points to must outlive it. The test case is written once: by writeTestfall, or else when the record
// is destroyed. Writing never throws; a failing writer is ignored so that the run's own result or
// exception is what the caller sees.
class TestfallAufruf {
public:
    TestfallAufruf(const IDaten* daten, const ErgebnisWrapper* ergebnisWrapper, const FeldMenge& felder,
                   const ApplikationsBedingungen& bedingungen, const ValidierungsModus& modus, ILogger* logger,
                   const IMetaDataValidierung* meta, bool istCheckAll, TestfallSchreiber schreiber);
    TestfallAufruf(const TestfallAufruf&) = delete;
    TestfallAufruf& operator=(const TestfallAufruf&) = delete;
    ~TestfallAufruf();

    // Hands a copy of the modus and the stored inputs to the writer, then clears the metadata view;
    // a second call does nothing.
    void writeTestfall() noexcept;

    bool istGeschrieben() const { return meta_ == nullptr; }

private:
    const ErgebnisWrapper* ergebnisWrapper_;
    const IDaten* daten_;
    const FeldMenge& felder_;
    const ApplikationsBedingungen& bedingungen_;
    const ValidierungsModus& modus_;
    ILogger* logger_;
    const IMetaDataValidierung* meta_;
    bool istCheckAll_;
    TestfallSchreiber schreiber_;
};

} // namespace tarvikrules_27_0
