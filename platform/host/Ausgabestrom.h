#pragma once

// The host's standard output: every write is checked and the reason of the first failure kept, so
// that a document cut short is reported instead of passing as written.

#include <cstdio>
#include <string>

namespace zupo::host {

class Ausgabestrom {
public:
    explicit Ausgabestrom(std::FILE* datei) : datei_(datei) {}
    Ausgabestrom(const Ausgabestrom&) = delete;
    Ausgabestrom& operator=(const Ausgabestrom&) = delete;

    // Nothing is written after a failure.
    void schreibe(const std::string& text);
    void leere();
    // Flushes and closes the stream. False with the reason (strerror) when a write, the flush or
    // the close failed; a stream whose descriptor was closed before counts as failed only when
    // something was to be written to it.
    bool schliesse(std::string& grund);

    bool isFehlerhaft() const { return fehler_ != 0; }

private:
    void merkeFehler();

    std::FILE* datei_;
    int fehler_ = 0; // errno of the first failure
};

} // namespace zupo::host
