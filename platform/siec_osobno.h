// The two sides of pobierz_http_osobno (siec.h): the request as the helper
// program's arguments, and that program's body.
#pragma once

#include "siec.h"

#include <QByteArrayList>
#include <optional>

namespace platform {

QByteArrayList argumenty_programu_http(const ZapytanieHttp &z);
// nullopt for arguments the caller's side never writes.
std::optional<ZapytanieHttp> zapytanie_z_argumentow(const QByteArrayList &argumenty);
// The program's main: the body to standard output, the result to 3.
int program_http(int argc, char **argv);

} // namespace platform
