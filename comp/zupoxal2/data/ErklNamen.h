/*
 * Keeps the vocabulary of the declaration XML in one macro list that is expanded twice: here into
 * extern declarations, in ErklNamen.cpp into definitions. A name therefore exists as a single
 * std::string object, and ErklNdsHandler can tell names apart by address, as in &attribut ==
 * &name::index, without comparing characters. A new name needs one more X line, with a backslash
 * ending the line before it. Case counts: ID and id, or Usb and usb, are separate entries. The
 * strings are built during static initialisation, so initialisers of static objects in other
 * source files must not read them.
 */
#pragma once

// The element and attribute names of the declaration XML, each written once, in the list below
// (the identifier of each name is its text). The handlers compare the names of the tags they read
// with these texts, which the NDS writer writes.

#include <string>

// Applies X to every element name, then to every attribute name.
#define ZUPO_ERKL_NAMEN(X)                                                                                             \
    X(DatenTeil)                                                                                                       \
    X(Nutzdatenblock)                                                                                                  \
    X(NutzdatenHeader)                                                                                                 \
    X(NutzdatenTicket)                                                                                                 \
    X(Empfaenger)                                                                                                      \
    X(Hersteller)                                                                                                      \
    X(ProduktName)                                                                                                     \
    X(ProduktVersion)                                                                                                  \
    X(DatenLieferant)                                                                                                  \
    X(Nutzdaten)                                                                                                       \
    X(Jahressteuererklaerung)                                                                                          \
    X(Vorsatz)                                                                                                         \
    X(StNr)                                                                                                            \
    X(ID)                                                                                                              \
    X(IDEhefrau)                                                                                                       \
    X(Zeitraum)                                                                                                        \
    X(Erstelldatum)                                                                                                    \
    X(Erstellzeit)                                                                                                     \
    X(AbsName)                                                                                                         \
    X(AbsStr)                                                                                                          \
    X(AbsPlz)                                                                                                          \
    X(AbsOrt)                                                                                                          \
    X(Rueckuebermittlung)                                                                                              \
    X(ArtRueckuebermittlung)                                                                                           \
    X(SchluesselRueckuebermittlung)                                                                                    \
    X(AdresseRueckuebermittlung)                                                                                       \
    X(Copyright)                                                                                                       \
    X(TeleNummer)                                                                                                      \
    X(Vordruck)                                                                                                        \
    X(Usb)                                                                                                             \
    X(Feld)                                                                                                            \
    X(Kz)                                                                                                              \
    X(SigUser)                                                                                                         \
    X(RC)                                                                                                              \
    X(Zusatz)                                                                                                          \
    X(lfdNr)                                                                                                           \
    X(nr)                                                                                                              \
    X(index)                                                                                                           \
    X(wert)                                                                                                            \
    X(alias)                                                                                                           \
    X(format)                                                                                                          \
    X(name)                                                                                                            \
    X(sb)                                                                                                              \
    X(usb)                                                                                                             \
    X(version)                                                                                                         \
    X(unterfallart)                                                                                                    \
    X(ordNrArt)                                                                                                        \
    X(vorgang)                                                                                                         \
    X(bescheid)                                                                                                        \
    X(id)

namespace zupo::xal2::name {

// name::Feld is "Feld", and so on; defined in ErklNamen.cpp.
#define ZUPO_ERKL_NAME_DEKLARATION(n) extern const std::string n;
// For the entry Feld this expands to "extern const std::string Feld;". The extern is essential: a
// const at namespace scope is otherwise local to its source file, so an including file would get
// its own empty string at its own address, and comparing names by address would fail. It also
// gives the definitions in ErklNamen.cpp, which see this declaration first, their external
// linkage. The list has an entry called name, so name::name is an attribute name and not the
// namespace itself.
ZUPO_ERKL_NAMEN(ZUPO_ERKL_NAME_DEKLARATION)
#undef ZUPO_ERKL_NAME_DEKLARATION

} // namespace zupo::xal2::name
