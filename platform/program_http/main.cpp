// marlune-http: makes one HTTP(S) request for a long-running program that
// should not map libcurl itself (see pobierz_http_osobno).
#include "siec_osobno.h"

int main(int argc, char **argv)
{
    return platform::program_http(argc, argv);
}
