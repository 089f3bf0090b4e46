#pragma once

// The command-line host: loads the plug-in and runs one command on declaration files.
//
//   zupo-host [OPTIONS] COMMAND [ARGS] [OPTIONS]
//   check FILE...           import each file fresh, process it, write the result document
//   export-nds FILE         import the file and write it as NDS
//   print FILE -o OUT.pdf   import the file, process it as check does and print it
//                           (--entwurf: as a draft, the case being a preview)
//   schema [NAME]           the main schema's name, or the unpacked schema NAME
//   select-list KEY         the select lists of a field ("" = all fields)
//   info                    versions, registrations, types and processing properties
//
//   -h, --help              the usage on stdout
//
// Exit codes: 0 success (and the usage asked for), 1 findings (FEHLER_GEFUNDEN, NUR_HINWEISE; print
// has printed) or no select list (KEINE_AUSWAHLLISTE), 2 usage errors, everything refused or failed,
// and output that could not be written. A command that fails is followed on stderr by the error lines
// that the plug-in and the print library logged during it and that logging did not write.

#include <cstdio>
#include <string>
#include <vector>

namespace zupo::host {

// The kind of a declaration text, found by a scan of its first element (not a parse): Doctype when
// a DOCTYPE comes before it.
enum class Wurzel { Eds, Nds, Doctype, Unbekannt };
// The local name of the first element after the XML declaration, comments, processing
// instructions and white space; empty when there is none or a DOCTYPE comes first. The text is
// read in the encoding its byte-order mark or the byte pattern of its XML declaration shows
// (UTF-8, UTF-16 or UTF-32, either byte order), else byte by byte; in the name a code unit up to
// 0xFF stands as that byte, any other as "?".
std::string findeWurzelname(const std::string& text);
Wurzel erkenneWurzel(const std::string& text);

// The meaning of a result code in words, from the contract's table (PluginVertrag.h); "Code der
// Druckbibliothek" for a code the table does not hold.
std::string codeBedeutung(int code);

// Runs the host; the arguments without the program name. Writes documents to out and messages to
// err (in UTF-8 when the environment's locale has that codeset), every write checked; flushes and
// closes out before it returns. A failed write to out gives exit code 2 and the line
// "zupo-host: Ausgabe kann nicht geschrieben werden: <reason>" on err, a failed write to err exit
// code 2 alone. Returns the exit code.
int zupoHostMain(const std::vector<std::string>& argumente, std::FILE* out, std::FILE* err);

} // namespace zupo::host
