// Finding and ending the running copies of the program being updated,
// through /proc. Only processes of the current user are ever looked at.
#pragma once

#include <QString>
#include <atomic>
#include <sys/types.h>
#include <vector>

namespace nuvator {

// True when the executable's file name is the program's name, the ASCII
// letters compared without regard to case and every other character as it
// is ("marlune" and "MARLUNE" match "Marlune").
bool czy_nazwa_pasuje(const QString &plik_wykonywalny, const QString &nazwa);

// Processes of the current user (other than this one) whose executable
// file name matches `nazwa`.
std::vector<pid_t> znajdz_procesy(const QString &nazwa);

// True when at least one such process runs now.
bool czy_proces_dziala(const QString &nazwa);

// Waits up to `limit_ms` for every such process to end. True when none
// remains (also when none ran); false on time-out or when `anuluj` is set.
bool czekaj_na_zakonczenie(const QString &nazwa, int limit_ms,
                           const std::atomic<bool> *anuluj = nullptr);

// Asks every such process to end (SIGTERM), waits up to `limit_ms`, then
// kills what is left (SIGKILL) and waits a little more. True when none
// remains, also when none ran.
bool zakoncz_procesy_o_nazwie(const QString &nazwa, int limit_ms,
                              const std::atomic<bool> *anuluj = nullptr);

} // namespace nuvator
