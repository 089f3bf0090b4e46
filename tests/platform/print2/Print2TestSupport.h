/*
 * Stands in for the data and job side of the print library and reads back what a print left on
 * disk. A test fills TestDaten with occurrences through add() and with metadata per path, then
 * passes it to a print, which walks it through It or looks single fields up through findFeld.
 * TestJob carries a TestFall as the case information of such a print. registriere puts factories
 * for test classes into the global AllocatorRegistry, which must happen before the print that
 * needs them. Afterwards the PDF helpers run pdftotext on the output and return its text or its
 * words with their boxes.
 */
#pragma once
// Small print data views, jobs and test classes for the print library's tests.

#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/IPrintDaten.h"
#include "platform/print2/zupoprint2.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace print2test {

using namespace zupo::plugin2::iface;

// An occurrence is told apart by path, index list and sub-area number. The default usb of -2 marks
// a value outside any sub-area, and TestDaten::findFeld accepts only that number.
class TestId : public IPrintIdentifier {
public:
    TestId(std::string name, std::vector<int> indizes, int usb = -2)
        : name_(std::move(name)), indizes_(std::move(indizes)), usb_(usb)
    {
    }
    const std::string& getName() const override { return name_; }
    const std::vector<int>& getIndizes() const override { return indizes_; }
    int getUsb() const override { return usb_; }
    const std::string& getIndexLieferung() const override { return lieferung_; }

private:
    std::string name_;
    std::vector<int> indizes_;
    int usb_;
    std::string lieferung_ = "DEFAULT";
};

struct Meta {
    std::string kennzahl, sachbereich, feldtyp, format;
    // A path with a Meta entry reports -1 unless the test sets a number, while a path without an
    // entry reports 0 through TestDaten::getNachkommastellen.
    int nachkommastellen = -1;
};

// A view over a list of occurrences (in the order given) and metadata per path; field numbers
// map to paths by their last path component.
class TestDaten : public IPrintDaten {
public:
    // The identifiers live behind unique_ptr so that their addresses stay the same when the vector
    // grows. getWert(id) finds a value by that address.
    std::vector<std::pair<std::unique_ptr<TestId>, std::string>> werte;
    // Sorted by path, so getPfadName returns the first match in path order, not in the order the
    // test added the entries.
    std::map<std::string, Meta> meta;
    std::string datei;
    // The folder the file may not leave and the name below it; none while `ordner` is empty.
    std::string ordner;
    std::string imOrdner;
    // Counts calls of createIterator, so a test can prove how often the view was walked. It is
    // mutable because createIterator is const; iterators made by findFeld are not counted.
    mutable int iteratoren = 0;

    // Returns the view itself so that calls can be chained. Nothing is sorted or checked for
    // duplicates: the order of the calls is the order of iteration.
    TestDaten& add(const std::string& pfad, std::vector<int> ind, const std::string& wert, int usb = -2)
    {
        werte.emplace_back(std::make_unique<TestId>(pfad, std::move(ind), usb), wert);
        return *this;
    }

    // Keeps a reference to the view and a position, so it must not outlive the view. getIdentifier
    // and getWert do not check the position and may be called only while isValid() is true.
    class It : public IPrintDatenIterator {
    public:
        It(const TestDaten& d, std::size_t pos) : d_(d), pos_(pos) {}
        bool isValid() const override { return pos_ < d_.werte.size(); }
        void next() override { ++pos_; }
        const IPrintIdentifier& getIdentifier() const override { return *d_.werte[pos_].first; }
        std::string getWert() const override { return d_.werte[pos_].second; }

    private:
        const TestDaten& d_;
        std::size_t pos_;
    };

    // Returns null for a path without metadata, so the getters below must test the result before
    // they read a member.
    const Meta* m(const IPrintIdentifier& id) const
    {
        auto it = meta.find(id.getName());
        return it == meta.end() ? nullptr : &it->second;
    }

    std::string getWert(const IPrintIdentifier& id) const override
    {
        // Compares addresses, not names: only an identifier obtained from this view finds its
        // value. An equal copy of it gives the empty string.
        for (const auto& w : werte)
            if (w.first.get() == &id)
                return w.second;
        return "";
    }
    IPrintDatenIterator* createIterator() const override
    {
        ++iteratoren;
        // The view keeps no pointer to the new iterator, so releasing it is up to the caller.
        return new It(*this, 0);
    }
    std::string getFeldtext(const IPrintIdentifier& id) const override { return id.getName(); }
    std::string getKennzahl(const IPrintIdentifier& id) const override { return m(id) ? m(id)->kennzahl : ""; }
    std::string getFeldtyp(const IPrintIdentifier& id) const override { return m(id) ? m(id)->feldtyp : ""; }
    std::string getSachbereich(const IPrintIdentifier& id) const override { return m(id) ? m(id)->sachbereich : ""; }
    std::string getOberflaechenwert(const std::string&, const std::string& wert) const override { return wert; }
    std::string getSonderdruck(const IPrintIdentifier&) const override { return ""; }
    std::string getFormat(const IPrintIdentifier& id) const override { return m(id) ? m(id)->format : ""; }
    int getNachkommastellen(const IPrintIdentifier& id) const override { return m(id) ? m(id)->nachkommastellen : 0; }
    bool isErsteSeiteFeld(const IPrintIdentifier&) const override { return false; }
    bool isKennzahlIgnoriert(const IPrintIdentifier&) const override { return false; }
    bool hatEindeutigeFeldnamen() const override { return true; }
    Fallinformation* getFallinformation() const override { return nullptr; }
    FinanzamtsdatenService* getFinanzamtsdatenService() const override { return nullptr; }
    INutzdatenblock* getNutzdatenblock() const override { return nullptr; }
    bool findFeld(const std::string& name, std::shared_ptr<IPrintDatenIterator>& it) const override
    {
        for (std::size_t i = 0; i < werte.size(); ++i) {
            const TestId& id = *werte[i].first;
            // Matches the occurrence whose indices are all 1 and which has no sub-area. With
            // "/F/a" stored as {2,1} and then {1,1}, the second one is found. An empty index list
            // matches too, since all_of is true for an empty range.
            if (id.getName() == name && id.getUsb() == -2
                && std::all_of(id.getIndizes().begin(), id.getIndizes().end(), [](int x) { return x == 1; })) {
                // The iterator starts at the match and runs on through the later entries. When
                // nothing matches, `it` keeps its old content.
                it = std::make_shared<It>(*this, i);
                return true;
            }
        }
        return false;
    }
    bool hatFeld(const std::string& name) const override
    {
        std::shared_ptr<IPrintDatenIterator> it;
        return findFeld(name, it);
    }
    bool getPfadName(const std::string& nummer, std::string& pfad) const override
    {
        for (const auto& [p, unused] : meta) {
            // The path must be longer than the number, or the subtraction below would wrap around.
            // For "/F/a" and "a" the comparison starts at 4 - 1 - 1 = 2 and sees "/a"; the slash
            // keeps "a" from matching "/F/ba".
            if (p.size() > nummer.size()
                && p.compare(p.size() - nummer.size() - 1, std::string::npos, "/" + nummer) == 0) {
                pfad = p;
                return true;
            }
        }
        return false;
    }
    int getNutzdatenblockIndex() const override { return 0; }
    int getAnzahlNutzdatenbloecke() const override { return 1; }
    std::string getAusgabedateiname() const override { return datei; }
    bool getAusgabeImOrdner(std::string& o, std::string& n) const override
    {
        if (ordner.empty())
            return false;
        o = ordner;
        n = imOrdner;
        return true;
    }
};

class TestFall : public Fallinformation {
public:
    // The one answer a test can change; the other getters return fixed values and the setters
    // ignore their argument.
    bool vorschau = false;
    bool isSigniert() const override { return false; }
    bool isFehlerGewuenscht() const override { return false; }
    bool isDruckGewuenscht() const override { return true; }
    bool isKennungenGewuenscht() const override { return false; }
    bool isKennungenAngefordert() const override { return false; }
    bool isHinweiseGewuenscht() const override { return false; }
    bool isVorschau() const override { return vorschau; }
    bool isErsteSeiteDruck() const override { return false; }
    bool isTestfall() const override { return false; }
    std::string getDateinamenteil() const override { return ""; }
    std::string getUebermittlungszeitpunkt() const override { return ""; }
    std::string getHerstellerId() const override { return ""; }
    std::string getTestmerker() const override { return ""; }
    std::string getHashcode() const override { return ""; }
    std::string getVersandart() const override { return ""; }
    std::string getAusgabedateiname() const override { return ""; }
    std::string getFusstext() const override { return ""; }
    void setEmpfaengerArt(const std::string&) override {}
    void setEmpfaenger(const std::string&) override {}
};

class TestJob : public Bearbeitungsvorgang {
public:
    TestFall fall;
    std::string xml;
    const std::string& getEingabeXml() const override { return xml; }
    // Points into the job itself, so the job must outlive whatever uses the case information.
    Fallinformation* getFallinformation() override { return &fall; }
    INutzdaten* getNutzdaten() override { return nullptr; }
    void setNutzdaten(INutzdaten*) override {}
    void setDatenTeilBereich(const DatenTeilBereich&) override {}
    void setAusgabeXml(const std::string&) override {}
};

// A temporary directory removed with its files at the end of the test.
class TempDir {
public:
    explicit TempDir(const std::string& basis = "/tmp")
    {
        // mkdtemp replaces the six X in place, so it needs a writable string and not a literal.
        std::string muster = basis + "/print2testXXXXXX";
        pfad_ = mkdtemp(muster.data());
    }
    ~TempDir()
    {
        std::error_code fehler;
        // The overload with an error code reports a failed removal there instead of throwing,
        // which would end the program from within a destructor.
        std::filesystem::remove_all(pfad_, fehler);
    }
    std::string datei(const std::string& name) const { return pfad_ + "/" + name; }
    const std::string& pfad() const { return pfad_; }

private:
    std::string pfad_;
};

inline std::string liesDatei(const std::string& pfad)
{
    // A file that cannot be opened yields an empty string, so a test that must tell it from an
    // empty file needs existiert as well.
    std::ifstream in(pfad, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool existiert(const std::string& datei)
{
    return access(datei.c_str(), F_OK) == 0;
}

// What a command writes to standard output.
inline std::string programmAusgabe(const std::string& befehl)
{
    std::string out;
    // The error output is dropped and the exit status ignored: a command that is missing or fails
    // simply gives what it wrote until then, often an empty string.
    if (FILE* p = popen((befehl + " 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// The text of a PDF as pdftotext gives it (UTF-8).
inline std::string pdfText(const std::string& datei, bool layout = false)
{
    return programmAusgabe(std::string("pdftotext ") + (layout ? "-layout " : "") + "-enc UTF-8 '" + datei + "' -");
}

// A word of a PDF with its page (from 1) and box in points from the top left corner.
struct PdfWort {
    int seite;
    double xMin, yMin, xMax, yMax;
    std::string text; // UTF-8
};

// The words of a PDF as pdftotext -bbox gives them, in its order.
inline std::vector<PdfWort> pdfWoerter(const std::string& datei)
{
    std::string html = programmAusgabe("pdftotext -bbox -enc UTF-8 '" + datei + "' -");
    std::vector<PdfWort> woerter;
    int seite = 0;
    // Reads the number behind name=" from the given position on. For xMin="12.5" it skips 4 + 2
    // characters, and stod stops at the closing quote. An attribute that is not found counts as 0.
    auto zahl = [&](std::string::size_type von, const char* name) {
        std::string::size_type a = html.find(std::string(name) + "=\"", von);
        return a == std::string::npos ? 0.0 : std::stod(html.substr(a + std::strlen(name) + 2));
    };
    for (std::string::size_type pos = 0; (pos = html.find('<', pos)) != std::string::npos; ++pos) {
        if (html.compare(pos, 6, "<page ") == 0) {
            // Words take the number of the page tag seen last, so this relies on the page tag
            // standing before its words.
            ++seite;
        } else if (html.compare(pos, 6, "<word ") == 0) {
            std::string::size_type ende = html.find('>', pos);
            std::string::size_type schluss = html.find("</word>", ende);
            // A word whose tag or end is cut off stops the scan; the words collected so far are
            // still returned.
            if (ende == std::string::npos || schluss == std::string::npos)
                break;
            woerter.push_back(PdfWort{seite, zahl(pos, "xMin"), zahl(pos, "yMin"), zahl(pos, "xMax"), zahl(pos, "yMax"),
                                      html.substr(ende + 1, schluss - ende - 1)});
        }
    }
    return woerter;
}

// An inch has 72 points and 25.4 mm, so 10 mm are about 28.35 points.
constexpr double PT_PRO_MM = 72.0 / 25.4;

// Registers a factory that calls a function to make each instance.
inline void registriere(const std::string& name, std::function<zupoprint2::BaseObject*()> f)
{
    // Adapts a std::function to the allocator interface, so a test can register a lambda instead
    // of writing an allocator class.
    struct A : zupoprint2::ObjectAllocator {
        std::function<zupoprint2::BaseObject*()> f;
        zupoprint2::BaseObject* createInstance() override { return f(); }
    };
    // Allocated on the heap because the registry calls it during later prints, long after this
    // function has returned. Whatever the function captured by reference must still live at that
    // time.
    auto* a = new A();
    a->f = std::move(f);
    zupoprint2::AllocatorRegistry::instance().registerAllocator(name.c_str(), a);
}

} // namespace print2test
