#pragma once

// The processing-step framework: the three kinds of step (a whole job, one data block, one
// declaration block), the composite that runs child steps in order, the loop over the data blocks
// of a job and the adapter from data blocks to declaration blocks. Every step returns a host
// result code; codes are combined with combineErgebnisCode and a composite stops at the first code
// that is no success code.

#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/steps/VerarbeitungsKontext.h"
#include "platform/plugin2/PluginVertrag.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace zupo::plugin2::iface {
class Bearbeitungsvorgang;
class Fallinformation;
} // namespace zupo::plugin2::iface

namespace zupo::xal2 {

using zupo::plugin2::iface::Bearbeitungsvorgang;
using zupo::plugin2::iface::Fallinformation;

class BearbeitungsErgebnis;
class XALDaten;
class XALErklDaten;

// The host result codes (platform/plugin2/PluginVertrag.h).
namespace ergebnis = zupo::plugin2::iface::ergebnis;

// True for ergebnis::OK, FEHLER_GEFUNDEN and NUR_HINWEISE: processing goes on.
bool isErfolg(int code);
// The code of a sequence so far (a) combined with the code of its next step (b): findings never
// stop a chain, the first hard error stays, an error code replaces a hints-only code.
int combineErgebnisCode(int a, int b);

namespace detail {
// 1 when typName is the run-time type name of the object, else 0.
inline int zaehleTyp(const std::type_info& typ, const std::string& typName)
{
    return typName == typ.name() ? 1 : 0;
}
} // namespace detail

// A step over the whole job.
class IProcessingStep {
public:
    virtual ~IProcessingStep() = default;
    virtual int process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                        BearbeitungsErgebnis& ergebnis)
        = 0;
    // The number of steps in this tree whose run-time type name (typeid(...).name()) is typName.
    virtual int countSteps(const std::string& typName) const { return detail::zaehleTyp(typeid(*this), typName); }
};

// A step over one data block.
class INutzdatenProcessingStep {
public:
    virtual ~INutzdatenProcessingStep() = default;
    virtual int process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                        BearbeitungsErgebnis& ergebnis)
        = 0;
    virtual int countSteps(const std::string& typName) const { return detail::zaehleTyp(typeid(*this), typName); }
};

// A step over one declaration block.
class IErklProcessingStep {
public:
    virtual ~IErklProcessingStep() = default;
    virtual int process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                        BearbeitungsErgebnis& ergebnis)
        = 0;
    virtual int countSteps(const std::string& typName) const { return detail::zaehleTyp(typeid(*this), typName); }
};

// Child steps of one kind, run in the order in which they were added.
template <typename T>
class Composite : public T {
public:
    void add(std::shared_ptr<T> step) { steps_.push_back(std::move(step)); }
    const std::vector<std::shared_ptr<T>>& getSteps() const { return steps_; }

    // The sum over the children; the composite itself is not counted.
    int countSteps(const std::string& typName) const override
    {
        int anzahl = 0;
        for (const auto& step : steps_)
            anzahl += step->countSteps(typName);
        return anzahl;
    }

protected:
    // Logs the begin and end lines at debug level (when mitLog holds) around the children.
    template <typename... Argumente>
    int runSteps(const std::string& name, bool mitLog, Argumente&... argumente)
    {
        if (mitLog)
            pluginLog(LogLevel::Debug, "Beginne Verarbeitung von ", name);
        int code = ergebnis::OK;
        for (const auto& step : steps_) {
            code = combineErgebnisCode(code, step->process(argumente...));
            if (!isErfolg(code))
                break;
        }
        if (mitLog)
            pluginLog(LogLevel::Debug, "Beende Verarbeitung von ", name);
        return code;
    }

private:
    std::vector<std::shared_ptr<T>> steps_;
};

class ProcessingSteps : public Composite<IProcessingStep> {
public:
    explicit ProcessingSteps(std::string name) : name_(std::move(name)) {}
    static std::shared_ptr<ProcessingSteps> create(const std::string& name)
    {
        return std::make_shared<ProcessingSteps>(name);
    }
    const std::string& getName() const { return name_; }
    int process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    std::string name_;
};

// Logs its begin and end only when it has a name.
class NutzdatenProcessingSteps : public Composite<INutzdatenProcessingStep> {
public:
    NutzdatenProcessingSteps() = default;
    explicit NutzdatenProcessingSteps(std::string name) : name_(std::move(name)) {}
    static std::shared_ptr<NutzdatenProcessingSteps> create(const std::string& name = std::string())
    {
        return std::make_shared<NutzdatenProcessingSteps>(name);
    }
    const std::string& getName() const { return name_; }
    int process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    std::string name_;
};

class ErklProcessingSteps : public Composite<IErklProcessingStep> {
public:
    explicit ErklProcessingSteps(std::string name) : name_(std::move(name)) {}
    static std::shared_ptr<ErklProcessingSteps> create(const std::string& name)
    {
        return std::make_shared<ErklProcessingSteps>(name);
    }
    const std::string& getName() const { return name_; }
    int process(Fallinformation& fallinfo, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;

private:
    std::string name_;
};

// Runs its inner step on every data block of the job, in order, with progress reports (30, i, n)
// and a final (30, n, n); stops at the first block whose code is no success code.
class LoopNutzdaten : public IProcessingStep {
public:
    explicit LoopNutzdaten(std::shared_ptr<INutzdatenProcessingStep> step) : step_(std::move(step)) {}
    static std::shared_ptr<LoopNutzdaten> create(std::shared_ptr<INutzdatenProcessingStep> step)
    {
        return std::make_shared<LoopNutzdaten>(std::move(step));
    }
    int process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;
    int countSteps(const std::string& typName) const override
    {
        return step_->countSteps(typName) + IProcessingStep::countSteps(typName);
    }

private:
    std::shared_ptr<INutzdatenProcessingStep> step_;
};

// Hands a data block that is a declaration block to its inner step; INKONSISTENTER_ZUSTAND for any
// other.
class ErklProcessingStepAdapter : public INutzdatenProcessingStep {
public:
    explicit ErklProcessingStepAdapter(std::shared_ptr<IErklProcessingStep> step) : step_(std::move(step)) {}
    static std::shared_ptr<ErklProcessingStepAdapter> create(std::shared_ptr<IErklProcessingStep> step)
    {
        return std::make_shared<ErklProcessingStepAdapter>(std::move(step));
    }
    int process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                BearbeitungsErgebnis& ergebnis) override;
    int countSteps(const std::string& typName) const override
    {
        return step_->countSteps(typName) + INutzdatenProcessingStep::countSteps(typName);
    }

private:
    std::shared_ptr<IErklProcessingStep> step_;
};

} // namespace zupo::xal2
