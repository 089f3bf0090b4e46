#!/usr/bin/env python3
"""Generates the embedded print template resources/2012_50.xml of form 50/2012.

Standard library only; the output is committed, so the build does not need Python. Run from
anywhere: python3 tools/gen_druckvorlage.py [FOLDER] (default: resources/)

The laufdaten come from tools/form50_2012/felder.tsv: every field of the forms USt2A, UR and UN
with its path, paper-form line and number as text, grouped into blocks by paper-form line; the
six row fields of USt2A (largest row 99) stand in one mzi. Everything else (registered classes,
configurations, the fixation and its parameters, global variables, page furniture and the
formatting templates) is written out below.

Layout vocabulary: the element classes of the print library (millimetres from the top left
page edge, text sizes in points): HaruDruckZeile (a row of texts), HaruDruckText (character
content with "${name}", groesse, schrift="fett", ausrichtung), HaruDruckTextFrei (text placed
with xpos/ypos, never wrapped), HaruDruckTrennlinie, HaruDruckLinie, HaruDruckRechteck,
HaruLaufdatenbereich (children one below the other), HaruErstelleDokument (titel, autor of the
PDF, randOben/randUnten of the page flow), HaruTabellenZeile with HaruDruckSpalteDef/HaruDruckSpalte, and the library's own
HaruDruckUStBearbeitungshinweis (the processing-note box). Texts with a breite stay within it (wrapped, at
most maxZeilen lines, or cut with "..."); mitNaechstem="ja" keeps an element on the page of the next one,
and a block's fortsetzungRef names what a page that continues it begins with.

Every text stands inside the page frame, at least 5 mm from the sheet's edge, and no two overlap: the
header's lines and the footer's lines below have a height of their own each, columns side by side do
not overlap.
"""

import csv
import os
import sys
from xml.sax.saxutils import quoteattr, escape

HIER = os.path.dirname(os.path.abspath(__file__))
FELDER = os.path.join(HIER, "form50_2012", "felder.tsv")
AUSGABE = os.path.join(HIER, os.pardir, "resources", "2012_50.xml")

# The forms with their headings; the main form has none, since the title of every page names it.
VORDRUCKE = [
    ("USt2A", None),
    ("UR", "Anlage UR zur Umsatzsteuererklärung"),
    ("UN", "Anlage UN zur Umsatzsteuererklärung"),
]

# Paper-form line ranges that form one block of a form, with the block's heading.
BLOECKE = {
    "USt2A": [
        (0, 4, "Art der Erklärung"),
        (5, 17, "Allgemeine Angaben"),
        (18, 25, "Angaben zur Besteuerung"),
        (26, 32, "Mitwirkung bei der Anfertigung"),
        (33, 60, "Steuerpflichtige Umsätze"),
        (61, 73, "Abziehbare Vorsteuerbeträge"),
        (74, 79, "Berichtigungen und Angaben zu Zeilen"),
        (80, 99, "Berechnung der zu entrichtenden Umsatzsteuer"),
        (100, 999, "Sonstige Angaben"),
    ],
    "UR": [
        (0, 16, "Innergemeinschaftliche Erwerbe"),
        (17, 32, "Leistungsempfänger als Steuerschuldner"),
        (33, 999, "Ergänzende Angaben zu Umsätzen"),
    ],
    "UN": [
        (0, 17, "Angaben zum Unternehmer und zur Bankverbindung"),
        (18, 999, "Angaben zu den Umsätzen und Vorsteuerbeträgen"),
    ],
}

REGISTRIERKLASSEN = [
    "HaruDruckText", "HaruDruckTextFrei", "HaruDruckZeile", "HaruLaufdatenbereich", "HaruDruckRechteck",
    "HaruDruckLinie", "HaruDruckTrennlinie", "HaruErstelleDokument", "HaruTabellenZeile", "HaruDruckSpalte",
    "HaruDruckSpalteDef", "HaruDruckUStBearbeitungshinweis",
]

EXPORTVARIABLEN = [
    "export.meta.programmversion", "steuernummer_oder_ordnungsbegriff_seite1",
    "steuernummer_oder_ordnungsbegriff_seite1_sb", "steuernummer_oder_ordnungsbegriff_seite2ff",
    "export.steuernamen", "export.meta.telenummer", "export.meta.copyright", "export.meta.veranlagungszeitraum",
    "export.meta.unterfallart", "export.meta.veranlagungszeitraum.kurzform", "export.meta.vorgang",
    "export.meta.finanzamtname", "export.block103031.beschreibung", "export.schluesselbereich.herstellerid",
]
OPTIONALE_EXPORTE = [
    "export.meta.fusstext", "export.steuerfall.istTestfall", "export.meta.datenuebermittlung.datum",
    "export.meta.datenuebermittlung.zeit", "export.hashcode", "export.unterschriftendatum",
    "export.block1030.unterschriftlinie", "export.mitwirkung.freitext", "export.mitwirkung.aufbereiteteTelefonNr",
]

ERKLAERUNG_ANFANG = ("Ich versichere, die Angaben in dieser Steuererklärung wahrheitsgemäß nach bestem Wissen "
                     "und Gewissen gemacht zu haben.")
ERKLAERUNG_BESCHEID = (" Mit der elektronischen Bereitstellung der Bescheiddaten zum Abruf bin ich einverstanden; "
                       "der Abruf erfolgt über die von mir benannte Stelle.")
FIXIERUNGSPARAMETER = [
    ("1030_lang", ERKLAERUNG_ANFANG + ERKLAERUNG_BESCHEID
     + " Mir ist bekannt, dass die Angaben in dieser Erklärung und in den beigefügten Anlagen dem Finanzamt "
       "zur Festsetzung der Steuer dienen."),
    ("1030_kurz", ERKLAERUNG_ANFANG),
    ("1030_unterschriftlinie", "Datum, eigenhändige Unterschrift des Unternehmers"),
    ("1031_lang", "Die Erklärung wurde mit einer Authentifizierung elektronisch übermittelt."
     + ERKLAERUNG_BESCHEID
     + " Einer eigenhändigen Unterschrift bedarf es nicht."),
    ("1031_kurz", "Die Erklärung wurde mit einer Authentifizierung elektronisch übermittelt. "
                  "Einer eigenhändigen Unterschrift bedarf es nicht."),
    ("feldid.stpfl1.vorname", "3000902"),
    ("feldid.stpfl1.nachname", "3000901"),
    ("prefix.steuernummer", "Steuernummer "),
    ("prefix.ordnungsbegriff", "Ordnungsbegriff "),
    ("prefix.programmversion", "gedruckt mit TARVIK:"),
    ("schluesselbereich.prefixFuerSteuerIds", "ID: "),
    ("mitwirkung.telefon.feldid", "3002505"),
    ("mitwirkung.telefon.prefixWennNumerisch", "Telefon: "),
    ("ordnungsbegriff.text.stb_erste_seite_druck", "siehe Seite 2 ff."),
    ("mitwirkung.berater", "Bei der Anfertigung dieser Steuererklärung hat ein Angehöriger der steuerberatenden "
                           "Berufe mitgewirkt; die Angaben wurden von ihm auf Vollständigkeit geprüft."),
]

# The space above a block's first row (the attendants read it from the template), and above the
# first row of a page that continues a block.
ABSTAND_ERSTES_FELD = 2

GLOBALEVARIABLEN = [
    ("layout.pdf.zeilenabstand.erstesFeldImBlock", str(ABSTAND_ERSTES_FELD)),
    ("k_finanzamtname", "Finanzamt ${export.meta.finanzamtname}"),
    ("k_druckmodus_hinweis", "${export.druckmodus.hinweis}"),
    ("k_titel", "Umsatzsteuererklärung ${export.meta.veranlagungszeitraum}"),
    ("k_titel_kurz", "USt ${export.meta.veranlagungszeitraum.kurzform}"),
    ("k_nichtFA_hinweis", "Dieser Ausdruck ist nicht zur Abgabe beim Finanzamt bestimmt."),
    ("k_nichtFA_hinweis2", "Die Daten wurden elektronisch übermittelt; bitte bewahren Sie diesen Ausdruck für Ihre "
                           "Unterlagen auf."),
    ("k_steuernamen", "${export.steuernamen}"),
    ("k_telenummer", "Telenummer: ${export.meta.telenummer}"),
    ("k_programmversion", "${export.meta.programmversion}"),
    ("k_copyright", "${export.meta.copyright}"),
    ("k_unterfallart", "Unterfallart ${export.meta.unterfallart}"),
    ("k_vorgang", "Vorgang ${export.meta.vorgang}"),
    # The export carries its own "ID: " (the fixation's schluesselbereich.prefixFuerSteuerIds).
    ("k_herstellerid", "Hersteller-${export.schluesselbereich.herstellerid}"),
    ("k_fusstext", "${export.meta.fusstext}"),
    ("k_hashcode", "Prüfsumme ${export.hashcode}"),
    ("k_datenuebermittlung", "Datenübermittlung am ${export.meta.datenuebermittlung.datum} um "
                             "${export.meta.datenuebermittlung.zeit} Uhr"),
    ("k_ende", "Ende des Ausdrucks"),
    ("k_testfall", "Testfall - keine Bearbeitung durch das Finanzamt"),
    ("k_unterschriftendatum", "${export.unterschriftendatum}"),
    ("k_mitwirkung_titel", "Bei der Anfertigung dieser Steuererklärung hat mitgewirkt:"),
    ("k_mitwirkung_name", "${export.mitwirkung.vorname} ${export.mitwirkung.nachname}"),
    ("k_mitwirkung_anschrift", "${export.mitwirkung.strasse}, ${export.mitwirkung.ort}"),
    ("k_mitwirkung_telefon", "${export.mitwirkung.aufbereiteteTelefonNr}"),
    ("k_mitwirkung_kennung", "${export.mitwirkung.bearbeiterk} ${export.mitwirkung.mandantennummer}"),
    ("k_spalten_kz", "Kz"),
    ("k_spalten_wert", "Wert"),
    ("k_zweiseitig", "${export.min2seiten}"),
]

SCHRIFT = "9"
SCHRIFT_KLEIN = "7"
SCHRIFT_TITEL = "12"

# Columns of a field's line (x, width): paper-form line, field, Kennzahl, value. The value column
# holds 40 characters of text on one line; longer texts get lines of their own.
SPALTE_ZEILE = (13, 11)
SPALTE_FELD = (26, 58)
SPALTE_KZ = (86, 12)
SPALTE_WERT = (99, 98)
SPALTE_USB = (50, 34)

# The page frame; everything printed stands inside it.
RAHMEN = (10, 8, 190, 282)
# The header's lines from the top: the notice of a printout not meant for the tax office, the title
# with the tax number, the tax office, the names (two lines at most) with the case's kind, and the
# draft mark with the test-case note, clear of the header's rule.
KOPF_NICHTFA = 10
KOPF_TITEL = 15
KOPF_FINANZAMT = 21
KOPF_NAMEN = 25.5
KOPF_HINWEIS = 34
KOPF_LINIE = 39
# The page flow starts below the header's rule and ends above the footer rule.
RAND_OBEN = 42
RAND_UNTEN = 268
FUSS_LINIE = 270
# The footer's lines at the small size, one below the other above the frame's foot.
FUSS_ZEILEN = [271.5, 274.75, 278, 281.25, 284.5]
# Columns of the header and footer (x, width): the left one and the right one.
KOPF_LINKS = (13, 120)
KOPF_RECHTS = (137, 60)

# The processing-note box (the print classes' HaruDruckUStBearbeitungshinweis): its space before
# and its height (40 and the parts' offset of 1 below the flow position); like the columns and rules it
# spans 13 to 197.
BOX_PLATZ_DAVOR = 10
BOX_HOEHE = 41
# The closing line: its space before and the height of one line at the small size.
ENDE_PLATZ_DAVOR = 6
ENDE_HOEHE = 3


def attrs(**werte):
    return "".join(" %s=%s" % (name.replace("_", "-") if name.startswith("xa_") else name, quoteattr(str(wert)))
                   for name, wert in werte.items())


class Schreiber:
    def __init__(self):
        self.zeilen = []
        self.tiefe = 0

    def leer(self, tag, **werte):
        self.zeilen.append("  " * self.tiefe + "<%s%s/>" % (tag, attrs(**werte)))

    def auf(self, tag, **werte):
        self.zeilen.append("  " * self.tiefe + "<%s%s>" % (tag, attrs(**werte)))
        self.tiefe += 1

    def zu(self, tag):
        self.tiefe -= 1
        self.zeilen.append("  " * self.tiefe + "</%s>" % tag)

    def text(self, tag, inhalt, **werte):
        self.zeilen.append("  " * self.tiefe + "<%s%s>%s</%s>" % (tag, attrs(**werte), escape(inhalt), tag))

    def kommentar(self, inhalt):
        self.zeilen.append("  " * self.tiefe + "<!-- %s -->" % inhalt)


def lies_felder():
    felder = {name: [] for name, _ in VORDRUCKE}
    with open(FELDER, encoding="utf-8") as datei:
        for zeile in csv.reader((z for z in datei if not z.startswith("#")), delimiter="\t"):
            if len(zeile) < 7:
                continue
            _nr, name, container, formatname, kz, papierzeile, maxzeile = zeile[:7]
            vordruck = container.strip("/").split("/")[0]
            if vordruck in felder:
                felder[vordruck].append({
                    "pfad": container + "/" + name, "nr": name, "kz": kz, "zeile": int(papierzeile),
                    "langtext": formatname.startswith("T") and formatname != "TX" and kz == "-",
                    "maxzeile": int(maxzeile),
                })
    for liste in felder.values():
        liste.sort(key=lambda f: (f["zeile"], f["nr"]))
    return felder


def schreibe_konfiguration(s, name):
    s.auf("konfiguration", name=name, typ="pdf", klienten=name)
    s.auf("komponente", name="FormatTemplateRenderer", klassenname="FormatTemplateRendererIndexed")
    s.leer("variable", varname="benutzeKomponenten", varstringwert="PropertyPublisherAttendant,MainIteratorAttendant")
    s.zu("komponente")
    s.auf("komponente", name="PropertyPublisherAttendant", klassenname="PropertyPublisherAttendant")
    s.leer("variable", varname="exportModus", varstringwert="MAPPING")
    s.zu("komponente")
    s.leer("komponente", name="MainIteratorAttendant", klassenname="UStGenericIteratorAttendant")
    s.zu("konfiguration")


MIT_NAECHSTEM = {"mitNaechstem": "ja"}


def zeile_mit_texten(s, texte, **zeilenattribute):
    """One HaruDruckZeile with texts given as (xpos, breite, text, extra attributes)."""
    s.auf("HaruDruckZeile", **zeilenattribute)
    for xpos, breite, inhalt, extra in texte:
        s.text("HaruDruckText", inhalt, xpos=xpos, breite=breite, groesse=extra.pop("groesse", SCHRIFT),
               **extra)
    s.zu("HaruDruckZeile")


def feldzeile(s, mit_kennzahl, mit_usb=False):
    # With an Untersachbereich the field column holds the field's text and, beside it, the USB.
    feld_breite = SPALTE_USB[0] - SPALTE_FELD[0] - 2 if mit_usb else SPALTE_FELD[1]
    texte = [(*SPALTE_ZEILE, "${zeilennummer}", {}), (SPALTE_FELD[0], feld_breite, "${feldtext}", {})]
    if mit_usb:
        texte.append((*SPALTE_USB, "USB ${feld.untersachbereich}", {"groesse": SCHRIFT_KLEIN}))
    if mit_kennzahl:
        texte.append((*SPALTE_KZ, "${feld.kz}", {"schrift": "fett"}))
    texte.append((*SPALTE_WERT, "${feld.wert}", {"ausrichtung": "rechts"}))
    zeile_mit_texten(s, texte)


def alternative(s, bedingung, vorlage_schreiben, verweis=None, **parameter):
    """verweis: a template printed before the alternative's own elements."""
    if verweis is None:
        s.auf("alternative")
    else:
        s.auf("alternative", vorlageRef=verweis)
    s.leer("bedingung", auswerten=bedingung, **parameter)
    s.auf("vorlage")
    vorlage_schreiben()
    s.zu("vorlage")
    s.zu("alternative")


def bedingte_vorlage(s, ident, alternativen):
    """alternativen: (condition class, writer, parameters[, template referred to first]); Bedingung_istWahr
    closes every list."""
    s.auf("bedingtevorlage", id=ident)
    for bedingung, schreiben, parameter, *verweis in alternativen:
        alternative(s, bedingung, schreiben, *verweis, **parameter)
    s.zu("bedingtevorlage")


def nichts():
    pass


def freie_vorlage(s, ident, text, **attribute):
    """A template of one text placed at a fixed position (page header and footer)."""
    s.auf("vorlage", id=ident)
    s.text("HaruDruckTextFrei", text, **attribute)
    s.zu("vorlage")


def schreibe_formatvorlagen(s):
    s.auf("formatvorlagen", typ="PDF")

    # Page furniture.
    s.auf("vorlage", id="vorlage_dokument")
    # The laufdaten flow between header and footer.
    s.leer("HaruErstelleDokument", titel="${k_titel}", autor="${k_programmversion}", randOben=RAND_OBEN,
           randUnten=RAND_UNTEN)
    s.zu("vorlage")
    freie_vorlage(s, "vorlage_kopf_titel", "${k_titel}", xpos=KOPF_LINKS[0], ypos=KOPF_TITEL, breite=KOPF_LINKS[1],
                  groesse=SCHRIFT_TITEL, schrift="fett")
    freie_vorlage(s, "vorlage_kopf_finanzamt", "${k_finanzamtname}", xpos=KOPF_LINKS[0], ypos=KOPF_FINANZAMT,
                  breite=KOPF_LINKS[1], groesse=SCHRIFT)
    # The names wrap within the left column; what does not fit on two lines is cut.
    s.auf("vorlage", id="vorlage_kopf_steuernamen")
    s.text("HaruDruckText", "${k_steuernamen}", xpos=KOPF_LINKS[0], ypos=KOPF_NAMEN, breite=KOPF_LINKS[1],
           groesse=SCHRIFT, maxZeilen=2)
    s.zu("vorlage")
    freie_vorlage(s, "vorlage_kopf_vorgang", "${k_unterfallart}, ${k_vorgang}", xpos=KOPF_RECHTS[0], ypos=KOPF_NAMEN,
                  breite=KOPF_RECHTS[1], groesse=SCHRIFT_KLEIN, ausrichtung="rechts")
    s.auf("vorlage", id="vorlage_kopf_linie")
    s.leer("HaruDruckLinie", xpos=13, ypos=KOPF_LINIE, breite=184)
    s.zu("vorlage")
    s.auf("vorlage", id="vorlage_fuss_linie")
    s.leer("HaruDruckLinie", xpos=13, ypos=FUSS_LINIE, breite=184)
    s.zu("vorlage")
    freie_vorlage(s, "vorlage_fuss_programmversion", "${k_programmversion}", xpos=13, ypos=FUSS_ZEILEN[0], breite=90,
                  groesse=SCHRIFT_KLEIN)
    freie_vorlage(s, "vorlage_fuss_copyright", "${k_copyright}", xpos=13, ypos=FUSS_ZEILEN[1], breite=90,
                  groesse=SCHRIFT_KLEIN)
    freie_vorlage(s, "vorlage_fuss_telenummer", "${k_telenummer}", xpos=107, ypos=FUSS_ZEILEN[0], breite=50,
                  groesse=SCHRIFT_KLEIN)
    # Without a manufacturer id the export is a blank: nothing is printed then.
    bedingte_vorlage(s, "vorlage_fuss_herstellerid", [
        ("Bedingung_variablenWert", lambda: s.text(
            "HaruDruckTextFrei", "${k_herstellerid}", xpos=107, ypos=FUSS_ZEILEN[1], breite=90,
            groesse=SCHRIFT_KLEIN),
         {"varname": "export.schluesselbereich.herstellerid", "varstringwert": " ", "negiert": "ja"}),
        ("Bedingung_istWahr", nichts, {}),
    ])
    freie_vorlage(s, "vorlage_fuss_seite", "Seite ${seitennummer}", xpos=167, ypos=FUSS_ZEILEN[0], breite=30,
                  groesse=SCHRIFT_KLEIN, ausrichtung="rechts")
    freie_vorlage(s, "vorlage_fuss_text", "${k_fusstext}", xpos=13, ypos=FUSS_ZEILEN[3], breite=184,
                  groesse=SCHRIFT_KLEIN)
    s.auf("vorlage", id="vorlage_rand")
    s.leer("HaruDruckRechteck", xpos=RAHMEN[0], ypos=RAHMEN[1], breite=RAHMEN[2], hoehe=RAHMEN[3])
    s.zu("vorlage")

    # Page furniture that depends on the print.
    # A draft or the copy of a signed case is not meant for the tax office; only where the data were
    # transmitted (a sent signed case, never a draft) does the footer say so.
    bedingte_vorlage(s, "vorlage_nichtFA_hinweis", [
        ("Bedingung_nichtFuerFABestimmt", lambda: s.text(
            "HaruDruckTextFrei", "${k_nichtFA_hinweis}", xpos=13, ypos=KOPF_NICHTFA, breite=184, groesse=SCHRIFT,
            schrift="fett"), {}, "vorlage_nichtFA_hinweis2"),
        ("Bedingung_istWahr", nichts, {}),
    ])
    bedingte_vorlage(s, "vorlage_nichtFA_hinweis2", [
        ("Bedingung_variablenWert", nichts, {"varname": "export.druckmodus", "varstringwert": "LIVE", "negiert": "ja"}),
        ("Bedingung_mitSendAuthVersendet", lambda: s.text(
            "HaruDruckTextFrei", "${k_nichtFA_hinweis2}", xpos=13, ypos=FUSS_ZEILEN[4], breite=184,
            groesse=SCHRIFT_KLEIN), {}),
        ("Bedingung_istWahr", nichts, {}),
    ])
    # Page 1 of a new case refers to page 2 for its Ordnungsbegriff; a printout of one page shows it.
    bedingte_vorlage(s, "vorlage_kopf_steuernummer", [
        ("Bedingung_arithmetisch", lambda: s.text(
            "HaruDruckTextFrei", "${steuernummer_oder_ordnungsbegriff_seite2ff}", xpos=KOPF_RECHTS[0],
            ypos=KOPF_TITEL, breite=KOPF_RECHTS[1], groesse=SCHRIFT, ausrichtung="rechts"),
         {"wert1": "${seitenanzahl}", "operation": "==", "wert2": "1"}),
        ("Bedingung_arithmetisch", lambda: s.text(
            "HaruDruckTextFrei", "${steuernummer_oder_ordnungsbegriff_seite1}", xpos=KOPF_RECHTS[0], ypos=KOPF_TITEL,
            breite=KOPF_RECHTS[1], groesse=SCHRIFT, ausrichtung="rechts"),
         {"wert1": "${seitennummer}", "operation": "==", "wert2": "1"}),
        ("Bedingung_istWahr", lambda: s.text(
            "HaruDruckTextFrei", "${steuernummer_oder_ordnungsbegriff_seite2ff}", xpos=KOPF_RECHTS[0],
            ypos=KOPF_TITEL, breite=KOPF_RECHTS[1], groesse=SCHRIFT, ausrichtung="rechts"), {}),
    ])
    # The draft mark in the middle of the page.
    bedingte_vorlage(s, "vorlage_druckmodus_hinweis", [
        ("Bedingung_istGesetzt", lambda: s.text(
            "HaruDruckTextFrei", "${k_druckmodus_hinweis}", xpos=13, ypos=KOPF_HINWEIS, breite=184, groesse=SCHRIFT,
            schrift="fett", ausrichtung="mitte"), {"varname": "export.druckmodus.hinweis"}),
        ("Bedingung_istWahr", nichts, {}),
    ])
    bedingte_vorlage(s, "vorlage_testfall", [
        ("Bedingung_variablenWert", lambda: s.text(
            "HaruDruckTextFrei", "${k_testfall}", xpos=13, ypos=KOPF_HINWEIS, breite=60, groesse=SCHRIFT_KLEIN),
         {"varname": "export.steuerfall.istTestfall", "varstringwert": "ja", "negiert": "nein"}),
        ("Bedingung_istWahr", nichts, {}),
    ])
    bedingte_vorlage(s, "vorlage_hashcode", [
        ("Bedingung_istGesetzt", lambda: s.text(
            "HaruDruckTextFrei", "${k_hashcode}", xpos=107, ypos=FUSS_ZEILEN[2], breite=90, groesse=SCHRIFT_KLEIN,
            ausrichtung="rechts"), {"varname": "export.hashcode"}),
        ("Bedingung_istWahr", nichts, {}),
    ])
    bedingte_vorlage(s, "vorlage_zweiseitig", [
        ("Bedingung_istGesetzt", lambda: s.text(
            "HaruDruckTextFrei", "${k_zweiseitig}", xpos=13, ypos=FUSS_ZEILEN[2], breite=90, groesse=SCHRIFT_KLEIN),
         {"varname": "export.min2seiten"}),
        ("Bedingung_istWahr", nichts, {}),
    ])

    # Headings of forms and blocks, static content: each stays on the page of what follows it. A block
    # continued on a new page begins there with its heading, marked, and the column header.
    bedingte_vorlage(s, "vorlage_vordruck", [
        ("Bedingung_istGesetzt", lambda: zeile_mit_texten(
            s, [(13, 184, "${vordruck.text}", {"groesse": SCHRIFT_TITEL, "schrift": "fett"})], platzDavor=4,
            platzDanach=2, **MIT_NAECHSTEM), {"varname": "vordruck.text"}),
        ("Bedingung_istWahr", nichts, {}),
    ])

    def blockkopf(text):
        zeile_mit_texten(s, [(13, 184, text, {"schrift": "fett"})], platzDavor=4, **MIT_NAECHSTEM)
        s.leer("HaruDruckTrennlinie", xpos=13, breite=184, **MIT_NAECHSTEM)

    def spaltenkopf(**abstand):
        zeile_mit_texten(s, [(*SPALTE_ZEILE, "Zeile", {"groesse": SCHRIFT_KLEIN}),
                             (*SPALTE_KZ, "${k_spalten_kz}", {"groesse": SCHRIFT_KLEIN}),
                             (*SPALTE_WERT, "${k_spalten_wert}", {"groesse": SCHRIFT_KLEIN, "ausrichtung": "rechts"})],
                         **abstand, **MIT_NAECHSTEM)

    s.auf("vorlage", id="vorlage_block")
    blockkopf("${block.text}")
    s.zu("vorlage")
    s.auf("vorlage", id="vorlage_spaltenkopf")
    spaltenkopf()
    s.zu("vorlage")
    s.auf("vorlage", id="vorlage_block_fortsetzung")
    blockkopf("${block.text} (Fortsetzung)")
    spaltenkopf(platzDanach=ABSTAND_ERSTES_FELD)
    s.zu("vorlage")

    # Fields: the alternatives by Kennzahl, Sachbereich and Untersachbereich. A rule stays with the row
    # below it; the first field with a Kennzahl has the column header's rule above it already.
    bedingte_vorlage(s, "bv_feld", [
        ("Bedingung_hatUSB_hatKennzahl", lambda: feldzeile(s, True, True), {}),
        ("Bedingung_hatUSB", lambda: feldzeile(s, False, True), {}),
        ("Bedingung_hatKennzahl_istErstesFeld", lambda: feldzeile(s, True), {}),
        ("Bedingung_hatKennzahl_istSachbereichswechsel", lambda: (
            s.leer("HaruDruckTrennlinie", xpos=SPALTE_KZ[0], breite=197 - SPALTE_KZ[0], **MIT_NAECHSTEM),
            feldzeile(s, True)), {}),
        ("Bedingung_hatKennzahl_keinSachbereichswechsel", lambda: feldzeile(s, True), {}),
        ("Bedingung_istWahr", lambda: feldzeile(s, False), {}),
    ])
    bedingte_vorlage(s, "bv_feld_lang", [
        ("Bedingung_hatKennzahl_keinSachbereichswechsel", lambda: feldzeile(s, True), {}),
        ("Bedingung_arithmetisch", lambda: (
            zeile_mit_texten(s, [(*SPALTE_ZEILE, "${zeilennummer}", {}), (SPALTE_FELD[0], 171, "${feldtext}", {})],
                             **MIT_NAECHSTEM),
            zeile_mit_texten(s, [(SPALTE_FELD[0], 171, "${feld.wert}", {})])),
         {"wert1": "${feld.wert.laenge}", "operation": ">", "wert2": "40"}),
        ("Bedingung_istWahr", lambda: feldzeile(s, False), {}),
    ])
    # The six row fields of the mzi.
    bedingte_vorlage(s, "bv_feld_mzi", [
        ("Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel", lambda: feldzeile(s, True, True), {}),
        ("Bedingung_hatMZI_1_istSachbereichswechsel", lambda: (
            s.leer("HaruDruckTrennlinie", xpos=26, breite=171, **MIT_NAECHSTEM), feldzeile(s, True)), {}),
        ("Bedingung_hatMZI_1", lambda: (
            s.auf("HaruTabellenZeile"),
            s.leer("HaruDruckSpalteDef", xpos=26, breite=20),
            s.leer("HaruDruckSpalteDef", xpos=48, breite=149),
            s.text("HaruDruckSpalte", "Zeile ${mzibereich.aktuellerMZI}", groesse=SCHRIFT_KLEIN),
            s.text("HaruDruckSpalte", "${feldtext}: ${feld.wert}", groesse=SCHRIFT),
            s.zu("HaruTabellenZeile")), {}),
        ("Bedingung_istWahr", lambda: (
            s.auf("HaruTabellenZeile"),
            s.leer("HaruDruckSpalteDef", xpos=26, breite=20),
            s.leer("HaruDruckSpalteDef", xpos=48, breite=149),
            s.text("HaruDruckSpalte", "${mzibereich.aktuellerMZI}", groesse=SCHRIFT_KLEIN),
            s.text("HaruDruckSpalte", "${feldtext}: ${feld.wert}", groesse=SCHRIFT),
            s.zu("HaruTabellenZeile")), {}),
    ])

    # Closing parts: transmission line, signature, participation, end line, processing-note box. The
    # declaration, the date and the signature line stand on one page, the participation's title with
    # its first line.
    bedingte_vorlage(s, "vorlage_datenuebermittlung", [
        ("Bedingung_mitSendAuthVersendet", lambda: zeile_mit_texten(
            s, [(13, 184, "${k_datenuebermittlung} (authentifiziert)", {})], platzDavor=6), {}),
        ("Bedingung_istGesetzt", lambda: zeile_mit_texten(
            s, [(13, 184, "${k_datenuebermittlung}", {})], platzDavor=6),
         {"varname": "export.meta.datenuebermittlung.datum"}),
        ("Bedingung_istWahr", nichts, {}),
    ])
    bedingte_vorlage(s, "vorlage_unterschrift", [
        ("Bedingung_variablenWert", lambda: zeile_mit_texten(
            s, [(13, 184, "${export.block103031.beschreibung}", {})], platzDavor=6),
         {"varname": "export.steuerfall.istSigniert", "varstringwert": "ja", "negiert": "nein"}),
        ("Bedingung_istWahr", lambda: (
            zeile_mit_texten(s, [(13, 184, "${export.block103031.beschreibung}", {})], platzDavor=6,
                             **MIT_NAECHSTEM),
            zeile_mit_texten(s, [(13, 60, "${k_unterschriftendatum}", {})], platzDavor=12, **MIT_NAECHSTEM),
            s.leer("HaruDruckTrennlinie", xpos=13, breite=120, **MIT_NAECHSTEM),
            zeile_mit_texten(s, [(13, 120, "${export.block1030.unterschriftlinie}",
                                  {"groesse": SCHRIFT_KLEIN})])), {}),
    ])
    bedingte_vorlage(s, "vorlage_mitwirkung", [
        ("Bedingung_istGesetzt", lambda: (
            s.auf("HaruLaufdatenbereich", platzDavor=6),
            zeile_mit_texten(s, [(13, 184, "${k_mitwirkung_titel}", {"schrift": "fett"})], **MIT_NAECHSTEM),
            zeile_mit_texten(s, [(13, 184, "${k_mitwirkung_name}", {})]),
            zeile_mit_texten(s, [(13, 184, "${k_mitwirkung_anschrift}", {})]),
            zeile_mit_texten(s, [(13, 90, "${k_mitwirkung_telefon}", {}), (107, 90, "${k_mitwirkung_kennung}", {})]),
            zeile_mit_texten(s, [(13, 184, "${export.mitwirkung.freitext}", {})]),
            s.zu("HaruLaufdatenbereich")),
         {"varname": "export.mitwirkung.nachname"}),
        ("Bedingung_istWahr", nichts, {}),
    ])
    bedingte_vorlage(s, "vorlage_berater", [
        ("Bedingung_istGesetzt", lambda: zeile_mit_texten(
            s, [(13, 184, "${export.mitwirkung.berater}", {})], platzDavor=3),
         {"varname": "export.mitwirkung.berater"}),
        ("Bedingung_istWahr", nichts, {}),
    ])
    # The closing line keeps the room of the processing-note box below it: both stand on one page.
    s.auf("vorlage", id="vorlage_ende")
    zeile_mit_texten(s, [(13, 184, "${k_ende}", {"groesse": SCHRIFT_KLEIN})], platzDavor=ENDE_PLATZ_DAVOR,
                     platzBedarf=ENDE_PLATZ_DAVOR + ENDE_HOEHE + BOX_PLATZ_DAVOR + BOX_HOEHE)
    s.zu("vorlage")
    s.auf("vorlage", id="UStBearbeitungshinweis")
    s.leer("HaruDruckUStBearbeitungshinweis", xpos=13, breite=184, titel="Bearbeitungshinweis",
           textzeile1="1. Die aufgeführten Daten sind mit Hilfe des geprüften und genehmigten Programms sowie ggf. "
                      "unter Berücksichtigung der gespeicherten Daten maschinell zu verarbeiten.",
           textzeile2="2. Die weitere Bearbeitung richtet sich nach den Ergebnissen der maschinellen Verarbeitung.",
           vermerk="Datum, Namenszeichen", breitevermerk=50)
    s.zu("vorlage")
    s.zu("formatvorlagen")


AUSGABEN = [
    "vorlage_nichtFA_hinweis", "vorlage_dokument", "vorlage_rand", "vorlage_kopf_titel", "vorlage_kopf_finanzamt",
    "vorlage_kopf_steuernamen", "vorlage_kopf_vorgang", "vorlage_kopf_steuernummer",
    "vorlage_druckmodus_hinweis", "vorlage_testfall", "vorlage_kopf_linie", "vorlage_fuss_linie",
    "vorlage_fuss_programmversion", "vorlage_fuss_copyright", "vorlage_fuss_telenummer",
    "vorlage_fuss_herstellerid", "vorlage_fuss_seite", "vorlage_fuss_text", "vorlage_hashcode",
]


def block_von(vordruck, zeile):
    for nummer, (von, bis, text) in enumerate(BLOECKE[vordruck], start=1):
        if von <= zeile <= bis:
            return nummer, text
    raise SystemExit("no block for line %d of %s" % (zeile, vordruck))


def schreibe_feld(s, feld, vorlage):
    s.auf("feld", id=feld["pfad"], vorlageRef=vorlage, zeilennummer=feld["zeile"])
    s.leer("textvariable", varname="feldtext", varstringwert=feld["nr"])
    s.zu("feld")


def schreibe_laufdaten(s, felder):
    s.auf("laufdaten")
    for vordruck, titel in VORDRUCKE:
        s.auf("vordruck", name=vordruck, vorlageRef="vorlage_vordruck")
        if titel is not None:
            s.leer("textvariable", varname="vordruck.text", varstringwert=titel + " 2012")
        gruppen = {}
        for feld in felder[vordruck]:
            gruppen.setdefault(block_von(vordruck, feld["zeile"]), []).append(feld)
        for (nummer, text), liste in sorted(gruppen.items()):
            s.auf("block", name="%s_block%d" % (vordruck, nummer), uid="%s.%d" % (vordruck, nummer),
                  vorlageRef="vorlage_block", fortsetzungRef="vorlage_block_fortsetzung")
            s.leer("textvariable", varname="block.text", varstringwert=text)
            s.leer("statischerinhalt", vorlageRef="vorlage_spaltenkopf")
            zeilenfelder = [f for f in liste if f["maxzeile"] > 1]
            for feld in liste:
                if feld["maxzeile"] > 1:
                    continue
                schreibe_feld(s, feld, "bv_feld_lang" if feld["langtext"] else "bv_feld")
            if zeilenfelder:
                s.auf("mzi", max=max(f["maxzeile"] for f in zeilenfelder), felderanzahl=len(zeilenfelder))
                for feld in zeilenfelder:
                    schreibe_feld(s, feld, "bv_feld_mzi")
                s.zu("mzi")
            s.zu("block")
        s.zu("vordruck")
    s.leer("vorlagentrigger", name="DatenuebermittlungsZeile", vorlageRef="vorlage_datenuebermittlung")
    s.leer("vorlagentrigger", name="Unterschrift", vorlageRef="vorlage_unterschrift")
    s.leer("vorlagentrigger", name="Mitwirkung", vorlageRef="vorlage_mitwirkung")
    s.leer("vorlagentrigger", name="Berater", vorlageRef="vorlage_berater")
    s.leer("vorlagentrigger", name="EndeDesAusdrucksZeile", vorlageRef="vorlage_ende")
    s.leer("vorlagentrigger", name="Bearbeitungshinweis", vorlageRef="UStBearbeitungshinweis")
    s.zu("laufdaten")


def erzeuge():
    s = Schreiber()
    s.zeilen.append('<?xml version="1.0" encoding="ISO-8859-15"?>')
    s.kommentar("Generated by tools/gen_druckvorlage.py from tools/form50_2012/felder.tsv; do not edit.")
    s.auf("zupoprint", template="ust", xa_veranlagungszeitraum="2012", xa_datenart="50", xa_label="1.8.7.11.10")
    for element in REGISTRIERKLASSEN:
        s.leer("registrierklasse", klassenname="XML" + element, elementname=element)
    s.auf("konfigurationen")
    schreibe_konfiguration(s, "swhersteller")
    schreibe_konfiguration(s, "server")
    s.zu("konfigurationen")
    s.auf("fixierungen", typ="PDF")
    s.kommentar("optional exports: " + ", ".join(OPTIONALE_EXPORTE))
    s.auf("fixierungsklasse", klassenname="UStVorbereitung", exportvariablen=",".join(EXPORTVARIABLEN))
    for name, wert in FIXIERUNGSPARAMETER:
        s.leer("variable", varname=name, varstringwert=wert)
    s.zu("fixierungsklasse")
    s.zu("fixierungen")
    s.auf("globalevariablen")
    for name, wert in GLOBALEVARIABLEN:
        s.leer("variable", varname=name, varstringwert=wert)
    s.zu("globalevariablen")
    for vorlage in AUSGABEN:
        s.leer("ausgabe", vorlageRef=vorlage)
    schreibe_laufdaten(s, lies_felder())
    schreibe_formatvorlagen(s)
    s.zu("zupoprint")
    return "\n".join(s.zeilen) + "\n"


def main(argumente):
    ziel = os.path.join(argumente[0], os.path.basename(AUSGABE)) if argumente else AUSGABE
    text = erzeuge()
    with open(ziel, "wb") as datei:
        datei.write(text.encode("iso8859_15"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
