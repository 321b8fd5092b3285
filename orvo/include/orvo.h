// Public interface of libOrvo: the program-family services shared by
// Marlune and Nuvator. Plain C functions, exported by name.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#  define ORVO_API __declspec(dllimport)
#elif defined(ORVO_BUILDING)
#  define ORVO_API __attribute__((visibility("default")))
#else
#  define ORVO_API
#endif

// One byte: 0 is false, anything else true. Results are 0 or 1.
typedef unsigned char OrvoBool;
// Owner window of the library's message boxes: a QWidget* of the caller,
// or null for no owner.
typedef void *OrvoWindow;

// Texts are NUL-terminated UTF-8; a null pointer reads as empty text.
// Returned texts are constant data of the library.

ORVO_API OrvoBool Sprawdz_czy_wersja_finalna_h(const char *program, const char *wersja,
                                               OrvoWindow okno, OrvoBool pokaz_komunikat);
ORVO_API void Zglaszanie_propozycji_h(const char *program, const char *wersja, OrvoWindow okno);
ORVO_API const char *Get_nazwa_programu(const char *sid);
ORVO_API const char *Get_sid(const char *program);
ORVO_API void Wyswietl_ChangeLog_h(const char *program, const char *wersja, OrvoWindow okno);
ORVO_API void Wyswietl_ChangeLog(const char *program, const char *wersja);
ORVO_API void Obsluga_bledu_h(const char *program, const char *wersja, const char *komunikat,
                              OrvoWindow okno,
                              const char *a1, const char *a2, const char *a3, const char *a4,
                              const char *a5, const char *a6, const char *a7, const char *a8,
                              const char *a9, const char *a10);
ORVO_API void Obsluga_bledu(const char *program, const char *wersja, const char *komunikat,
                            const char *a1, const char *a2, const char *a3, const char *a4,
                            const char *a5, const char *a6, const char *a7, const char *a8,
                            const char *a9, const char *a10);
ORVO_API void Zglaszanie_bledu_h(const char *program, const char *wersja, const char *raport,
                                 OrvoWindow okno,
                                 const char *a1, const char *a2, const char *a3, const char *a4,
                                 const char *a5, const char *a6, const char *a7, const char *a8,
                                 const char *a9, const char *a10);
ORVO_API void Zglaszanie_bledu(const char *program, const char *wersja, const char *raport,
                               const char *a1, const char *a2, const char *a3, const char *a4,
                               const char *a5, const char *a6, const char *a7, const char *a8,
                               const char *a9, const char *a10);
// brak_odpowiedzi: caller-owned flag byte that the check may set to 0.
ORVO_API OrvoBool Sprawdzenie_czy_jest_nowa_wersja_programu_h(const char *program,
                                                              const char *wersja,
                                                              OrvoWindow okno,
                                                              OrvoBool *brak_odpowiedzi);
ORVO_API OrvoBool Sprawdzenie_czy_jest_nowa_wersja_programu(const char *program,
                                                            const char *wersja,
                                                            OrvoBool *brak_odpowiedzi);
ORVO_API OrvoBool Automatyczne_powiadomienie_o_nowej_wersji_programu_h(const char *program,
                                                                       const char *wersja,
                                                                       OrvoWindow okno);
ORVO_API OrvoBool Automatyczne_powiadomienie_o_nowej_wersji_programu(const char *program,
                                                                     const char *wersja);
ORVO_API const char *Strona_WWW_Ferroxa(void);
ORVO_API const char *Moj_adres_email(void);
ORVO_API const char *Moja_strona_WWW(void);

#ifdef __cplusplus
}
#endif
