/*
 * Holds the inputs of one validator call until its test case is written, at the latest on
 * destruction. The metadata pointer doubles as the marker for work still to be done.
 */
#include "rules/meta/TestfallAufruf.h"

#include "rules/meta/ValidierungsModus.h"

namespace tarvikrules_27_0 {

TestfallAufruf::TestfallAufruf(const IDaten* daten, const ErgebnisWrapper* ergebnisWrapper, const FeldMenge& felder,
                               const ApplikationsBedingungen& bedingungen, const ValidierungsModus& modus,
                               ILogger* logger, const IMetaDataValidierung* meta, bool istCheckAll,
                               TestfallSchreiber schreiber)
    : ergebnisWrapper_(ergebnisWrapper),
      daten_(daten),
      felder_(felder),
      bedingungen_(bedingungen),
      modus_(modus),
      logger_(logger),
      meta_(meta),
      istCheckAll_(istCheckAll),
      schreiber_(schreiber)
{
}

TestfallAufruf::~TestfallAufruf()
{
    // This also runs while an exception unwinds the stack, so an aborted run still gets its test
    // case.
    writeTestfall();
}

void TestfallAufruf::writeTestfall() noexcept
{
    const IMetaDataValidierung* meta = meta_;
    // Clearing before writing means that a writer that fails is not called again by the
    // destructor.
    meta_ = nullptr;
    if (meta == nullptr || schreiber_ == nullptr || ergebnisWrapper_ == nullptr)
        return;
    try {
        // The copy is made inside the try block, since an exception leaving this noexcept function
        // would end the program.
        const ValidierungsModus kopie(modus_);
        schreiber_(daten_, felder_, bedingungen_, *ergebnisWrapper_, kopie, logger_, istCheckAll_, *meta);
    } catch (...) {
        // The test case is a debug aid only; it must never change the outcome of the run.
    }
}

} // namespace tarvikrules_27_0
