#pragma once

// The command-line host: loads the plug-in and runs one command on declaration files.
//
//   zupo-host [OPTIONS] COMMAND [ARGS] [OPTIONS]
//   check FILE...           import each file fresh, process it, write the result document
//   export-nds FILE         import the file and write it as NDS
//   print FILE -o OUT.pdf   import the file and print it
//   schema [NAME]           the main schema's name, or the unpacked schema NAME
//   select-list KEY         the select lists of a field ("" = all fields)
//   info                    versions, registrations, types and processing properties
//
// Exit codes: 0 success, 1 findings (610001002, 610001003) or no select list (610001008),
// 2 usage errors and everything refused or failed.

#include <cstdio>
#include <string>
#include <vector>

namespace zupo::host {

// The kind of a declaration text, found by a byte scan of its first element (not a parse).
enum class Wurzel { Eds, Nds, Unbekannt };
// The local name of the first element after the XML declaration, comments, processing
// instructions and white space; empty when there is none or a DOCTYPE comes first.
std::string findeWurzelname(const std::string& text);
Wurzel erkenneWurzel(const std::string& text);

// The meaning of a host result code in words.
std::string codeBedeutung(int code);

// Runs the host; the arguments without the program name. Writes documents to out and messages to
// err; returns the exit code.
int zupoHostMain(const std::vector<std::string>& argumente, std::FILE* out, std::FILE* err);

} // namespace zupo::host
