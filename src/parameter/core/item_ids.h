// The numbers that tie the windows together, each once with its name: the items a change
// notification carries (the last changed item every window's NotifyChange gets) that the program
// sends itself or that more than one window reacts to, and the sort orders of the drawing's
// groups and of the constructions that pages and views find again. Each list is one macro, from
// which the named constants and the table of names (for the tests and for messages) are made, so
// that a number has one name. The editor ids that only their own page knows stay in the page's
// rules file.
#pragma once

#include <cstddef>
#include <string_view>

namespace pzw {

// X(name, number) for every item with a fixed meaning.
#define PZW_ITEM_IDS(X)                                                                                      \
    X(kNone, 0)                             /* no item: nothing changed yet, or the change was taken */      \
    X(kCalculate, 6)                        /* calculate again (start tab, result pages) */                  \
    X(kInitEditoren, 7)                     /* re-initialise the editors of every page */                    \
    X(kDesignCodeChanged, 9)                /* the design code of the current position changed */            \
    X(kColumnTypeChosen, 10)                /* a column type chosen on the start tab */                      \
    X(kMemberPositionChosen, 11)            /* a member position chosen on the start tab */                  \
    X(kRebuildDrawing, 14)                  /* rebuild the drawing (project page) */                         \
    X(kRebuildAndResetDrawing, 15)          /* rebuild the drawing and fit it (start tab) */                 \
    X(kQuarterTurn, 16)                     /* the drawing turned by a quarter */                            \
    X(kProjektdaten, 29)                    /* project page */                                               \
    X(kCurrentPositionChanged, 30)          /* another position became current */                            \
    X(kPositionNameEdited, 31)              /* a position's name or quantity edited */                       \
    X(kSettingsConfirmed, 32)               /* the settings dialog confirmed */                              \
    X(kCodeGutachtenChosen, 101)            /* bvGutachten chosen on the start tab */                        \
    X(kCodeSIAChosen, 102)                  /* bvSIA chosen on the start tab */                              \
    X(kCodeSIA2013GutachtenChosen, 103)     /* bvSIA262_2013Gutachten chosen on the start tab */             \
    X(kCodeSIA2013Chosen, 104)              /* bvSIA262_2013 chosen on the start tab */                      \
    X(kCodeEC2Chosen, 105)                  /* bvEC2 chosen on the start tab */                              \
    X(kCodeEC2Z909901Chosen, 106)           /* bvEC2_Z_90_9_901 chosen on the start tab */                   \
    X(kCodeACI318USChosen, 107)             /* bvACI318_11_US chosen on the start tab */                     \
    X(kCodeACI318SIChosen, 108)             /* bvACI318_11_SI chosen on the start tab */                     \
    X(kCodeCSAA233USChosen, 109)            /* bvCSAA23_3_04_US chosen on the start tab */                   \
    X(kCodeCSAA233SIChosen, 110)            /* bvCSAA23_3_04_SI chosen on the start tab */                   \
    X(kRailStringDragged, 171)              /* a rail string being dragged in the plan */                    \
    X(kRailStringDropped, 172)              /* a rail string dropped in the plan */                          \
    X(kStuetzeA, 1001)                      /* column page */                                                \
    X(kStuetzeDurchmesser, 1002)            /* column page */                                                \
    X(kStuetzeB, 1003)                      /* column page */                                                \
    X(kStuetzeC, 1004)                      /* column page */                                                \
    X(kStuetzeRandA, 1005)                  /* column page */                                                \
    X(kStuetzeRandB, 1006)                  /* column page */                                                \
    X(kQuerkraftbereiche, 1007)             /* openings page, column page */                                 \
    X(kFundamentueberstandX, 1102)          /* slab page */                                                  \
    X(kFundamentueberstandY, 1103)          /* slab page */                                                  \
    X(kFugenbreite, 1104)                   /* slab page */                                                  \
    X(kPlattendicke, 1105)                  /* loads page, slab page, reinforcement page, US slab page */    \
    X(kNutzhoehe, 1106)                     /* slab page, reinforcement page, US slab page */                \
    X(kNutzhoeheX, 1107)                    /* openings page, slab page, reinforcement page, US slab page */ \
    X(kNutzhoeheY, 1108)                    /* openings page, slab page, reinforcement page, US slab page */ \
    X(kBetondeckungOben, 1109)              /* slab page, US slab page */                                    \
    X(kBetondeckungUnten, 1110)             /* slab page, US slab page */                                    \
    X(kSpannweiteX, 1111)                   /* slab page, reinforcement page */                              \
    X(kSpannweiteY, 1112)                   /* slab page, reinforcement page */                              \
    X(kEinbindetiefe, 1113)                 /* slab page, US slab page */                                    \
    X(kBetonguete, 1114)                    /* slab page, US slab page */                                    \
    X(kGroesstkorn, 1115)                   /* slab page */                                                  \
    X(kEinwirkungsdauer, 1116)              /* slab page */                                                  \
    X(kPlattenbreite, 1118)                 /* slab page, US slab page */                                    \
    X(kDruckstrebenwinkel, 1119)            /* slab page */                                                  \
    X(kStuetzensituation, 1125)             /* the column situation set (edges of the slab) */               \
    X(kNormalConcrete, 1126)                /* US slab page */                                               \
    X(kSandLightweightConcrete, 1127)       /* US slab page */                                               \
    X(kAllLightweightConcrete, 1128)        /* US slab page */                                               \
    X(kPrestress, 1129)                     /* US slab page */                                               \
    X(kDurchstanzlast, 1201)                /* loads page */                                                 \
    X(kLastschwingbreite, 1202)             /* loads page */                                                 \
    X(kBodenpressung, 1203)                 /* loads page */                                                 \
    X(kEinspannmomentMx, 1204)              /* loads page */                                                 \
    X(kEinspannmomentMy, 1205)              /* loads page */                                                 \
    X(kErdbeben, 1208)                      /* loads page */                                                 \
    X(kBeta, 1209)                          /* loads page */                                                 \
    X(kBetaMode, 1210)                      /* loads page */                                                 \
    X(kKe, 1211)                            /* loads page */                                                 \
    X(kKeMode, 1212)                        /* loads page */                                                 \
    X(kMsdx, 1213)                          /* loads page */                                                 \
    X(kMsdy, 1214)                          /* loads page */                                                 \
    X(kRsx, 1215)                           /* loads page */                                                 \
    X(kRsy, 1216)                           /* loads page */                                                 \
    X(kPlattenrotation, 1217)               /* loads page */                                                 \
    X(kQuerkraft1, 1218)                    /* loads page */                                                 \
    X(kQuerkraft2, 1219)                    /* loads page */                                                 \
    X(kLastschwingbreite1, 1220)            /* loads page */                                                 \
    X(kLastschwingbreite2, 1221)            /* loads page */                                                 \
    X(kBodenpressung1, 1222)                /* loads page */                                                 \
    X(kBodenpressung2, 1223)                /* loads page */                                                 \
    X(kBewehrterBereich1, 1224)             /* loads page */                                                 \
    X(kBewehrterBereich2, 1225)             /* loads page */                                                 \
    X(kStreifenlast, 1226)                  /* loads page */                                                 \
    X(kStreifenSchwingbreite, 1227)         /* loads page */                                                 \
    X(kVu, 1228)                            /* US loads page */                                              \
    X(kMux, 1229)                           /* US loads page */                                              \
    X(kMuy, 1230)                           /* US loads page */                                              \
    X(kSigmaU, 1231)                        /* US loads page */                                              \
    X(kIsSeismic, 1232)                     /* US loads page */                                              \
    X(kVuR, 1233)                           /* US loads page */                                              \
    X(kVuL, 1234)                           /* US loads page */                                              \
    X(kLSR, 1235)                           /* US loads page */                                              \
    X(kLSL, 1236)                           /* US loads page */                                              \
    X(kMattenbewehrung, 1301)               /* reinforcement page */                                         \
    X(kStabbewehrung, 1302)                 /* reinforcement page, US reinforcement page */                  \
    X(kMattensorte, 1303)                   /* reinforcement page */                                         \
    X(kMatteAsx, 1304)                      /* reinforcement page */                                         \
    X(kMatteAsy, 1305)                      /* reinforcement page */                                         \
    X(kStab1Asx, 1306)                      /* reinforcement page */                                         \
    X(kStab1Asy, 1307)                      /* reinforcement page */                                         \
    X(kGrundX, 1308)                        /* reinforcement page */                                         \
    X(kGrundY, 1309)                        /* reinforcement page */                                         \
    X(kStab2Asx, 1312)                      /* reinforcement page */                                         \
    X(kStab2Asy, 1313)                      /* reinforcement page */                                         \
    X(kZulageX, 1314)                       /* reinforcement page */                                         \
    X(kZulageY, 1315)                       /* reinforcement page */                                         \
    X(kStab1DX, 1316)                       /* reinforcement page */                                         \
    X(kStab1DY, 1317)                       /* reinforcement page */                                         \
    X(kStab2DX, 1318)                       /* reinforcement page */                                         \
    X(kStab2DY, 1319)                       /* reinforcement page */                                         \
    X(kModus1, 1320)                        /* reinforcement page */                                         \
    X(kBewehrungNeu, 1321)                  /* the reinforcement must be recomputed */                       \
    X(kAsxges, 1322)                        /* reinforcement page */                                         \
    X(kAsyges, 1323)                        /* reinforcement page */                                         \
    X(kRhoX, 1324)                          /* reinforcement page */                                         \
    X(kRhoY, 1325)                          /* reinforcement page */                                         \
    X(kRho, 1326)                           /* reinforcement page */                                         \
    X(kStahlsorte, 1327)                    /* reinforcement page */                                         \
    X(kSicherung, 1328)                     /* reinforcement page */                                         \
    X(kDintx, 1329)                         /* reinforcement page */                                         \
    X(kDinty, 1330)                         /* reinforcement page */                                         \
    X(kSintx, 1331)                         /* reinforcement page */                                         \
    X(kSinty, 1332)                         /* reinforcement page */                                         \
    X(kBetaTotaleinsturz, 1333)             /* reinforcement page */                                         \
    X(kPhiX, 1351)                          /* US reinforcement page */                                      \
    X(kPhiY, 1352)                          /* US reinforcement page */                                      \
    X(kSX, 1353)                            /* US reinforcement page */                                      \
    X(kSY, 1354)                            /* US reinforcement page */                                      \
    X(kDeltaUKrit, 1401)                    /* openings page */                                              \
    X(kDeltaUa, 1402)                       /* openings page */                                              \
    X(kAussparungManuell, 1403)             /* openings page */                                              \
    X(kAussparungRechteckNeu, 1404)         /* openings page */                                              \
    X(kAussparungKreisNeu, 1405)            /* openings page */                                              \
    X(kAussparungLoeschen, 1406)            /* openings page */                                              \
    X(kAussparungenAlleLoeschen, 1407)      /* openings page, column page */                                 \
    X(kAussparungHinzugefuegt, 1408)        /* openings page */                                              \
    X(kAussparungGeaendert, 1409)           /* openings page */                                              \
    X(kAussparungGeloescht, 1410)           /* openings page */                                              \
    X(kMattenAbgebrochen, 1502)             /* the mesh and bar dialog cancelled */                          \
    X(kDurchstanzlastUebernommen, 1503)     /* the punching load taken over */                               \
    X(kBewehrungBestaetigt, 1504)           /* the mesh and bar dialog confirmed */                          \
    X(kProjektdatenUebernommen, 1505)       /* the project data accepted */                                  \
    X(kEinflusslaengePruefen, 1506)         /* the influence length to be reviewed */                        \
    X(kSchubtragfaehigkeitBestaetigt, 1507) /* the joint-shear dialog confirmed */                           \
    X(kStrangHinzu, 1601)                   /* result page */                                                \
    X(kGleicheAnordnungDone, 1602)          /* result page */                                                \
    X(kStrangEntfernt, 1603)                /* result page */                                                \
    X(kZelleGeaendert, 1604)                /* result page */                                                \
    X(kGewaehlteSchiene, 1605)              /* result page */                                                \
    X(kAutoAnordnung, 1606)                 /* result page */                                                \
    X(kGleicheAnordnung, 1607)              /* result page */                                                \
    X(kKonstruktiveLeisten, 1608)           /* result page */                                                \
    X(kManuellAnordnen, 1609)               /* result page */                                                \
    X(kPositionSchienen, 1610)              /* result page, US result page */                                \
    X(kErgebnisText, 1611)                  /* result page, US result page */                                \
    X(kLeistenHalborthogonal, 1612)         /* result page */                                                \
    X(kLeistenRadial, 1613)                 /* result page */                                                \
    X(kAbstandhalter, 1615)                 /* result page */                                                \
    X(kDreiAnkerBereichC, 1616)             /* result page */                                                \
    X(kAnchorLength, 1618)                  /* result page */                                                \
    X(kAnkerverteilung, 1619)               /* result page */                                                \
    X(kAnchor, 1650)                        /* US result page */                                             \
    X(kAnchorCount, 1651)                   /* US result page */                                             \
    X(kS0, 1652)                            /* US result page */                                             \
    X(kS, 1653)                             /* US result page */                                             \
    X(kGap, 1654)                           /* US result page */                                             \
    X(kZwischenelemente, 1702)              /* settings dialog */                                            \
    X(kVoreinstellungSchienenposition, 1703) /* settings dialog */                                           \
    X(kVerlegeart, 1704)                     /* settings dialog */                                           \
    X(kAnkerdurchmesser, 1705)               /* settings dialog */                                           \
    X(kVoreinstellungPosition, 1707)         /* settings dialog */                                           \
    X(kVoreinstellungReport, 1708)           /* settings dialog */                                           \
    X(kLogoLoeschen, 1709)                   /* settings dialog */                                           \
    X(kGrafikAnsicht, 1710)                  /* settings dialog */                                           \
    X(kFirma1, 1711)                         /* settings dialog */                                           \
    X(kFirma2, 1712)                         /* settings dialog */                                           \
    X(kAdresse1, 1713)                       /* settings dialog */                                           \
    X(kAdresse2, 1714)                       /* settings dialog */                                           \
    X(kAeussererRundschnitt, 1715)           /* settings dialog */                                           \
    X(kAeussererRundschnittCrkc, 1716)       /* settings dialog */                                           \
    X(kKritischerRundschnitt, 1717)          /* settings dialog */                                           \
    X(kInnererRundschnittCrkc, 1718)         /* settings dialog */                                           \
    X(kVoreinstellungAbstandhalter, 1722)    /* settings dialog */                                           \
    X(kSpannweiteLinks, 1801)                /* loads page, column page */                                   \
    X(kSpannweiteRechts, 1802)               /* loads page, column page */                                   \
    X(kSpannweiteOben, 1803)                 /* loads page, column page */                                   \
    X(kSpannweiteUnten, 1804)                /* loads page, column page */                                   \
    X(kFlaechenlastQk1, 1805)                /* loads page */                                                \
    X(kFlaechenlastQk2, 1806)                /* loads page */                                                \
    X(kGammaQ1, 1807)                        /* loads page */                                                \
    X(kGammaQ2, 1808)                        /* loads page */                                                \
    X(kLasteinleitungsflaeche, 1809)         /* loads page */                                                \
    X(kBezeichnung, 1901)                    /* joint-shear dialog: the element slab's designation */        \
    X(kAbzugsfaehigeLast, 1902)              /* joint-shear dialog: the deductible load */                   \
    X(kAbzugsfaehigeLastManuell, 1903)       /* joint-shear dialog: the deductible load typed */             \
    X(kBetonOberflaeche, 1904)               /* joint-shear dialog: the joint's concrete surface */          \
    X(kBetonReibbeiwert, 1905)               /* joint-shear dialog: the friction coefficient */              \
    X(kBetonBeiwert_c, 1906)                 /* joint-shear dialog: the cohesion coefficient */              \
    X(kBetonBeiwert_v, 1907)                 /* joint-shear dialog: the reduction coefficient */             \
    X(kInnererHebelarmZ, 1908)               /* joint-shear dialog: the inner lever arm z */                 \
    X(kECMode, 1909)                         /* joint-shear dialog: the design method of Eurocode loads */   \
    X(kAusrichtung, 1910)                    /* joint-shear dialog: the girders' orientation */              \
    X(kMontageAktiv, 2001)                   /* joint-shear dialog: the assembly girder's tab chosen */      \
    X(kSchubgittertraeger, 2002)             /* lattice girder page */                                       \
    X(kDurchmesserUntergurt, 2003)           /* lattice girder page */                                       \
    X(kDurchmesserObergurt, 2004)            /* lattice girder page */                                       \
    X(kDurchmesserDiagonalstab, 2005)        /* lattice girder page */                                       \
    X(kTraegerbreite, 2006)                  /* lattice girder page */                                       \
    X(kTraegerhoehe, 2007)                   /* lattice girder page */                                       \
    X(kAbstandDiagonalen, 2008)              /* lattice girder page */                                       \
    X(kAbstandGittertraeger, 2009)           /* lattice girder page */                                       \
    X(kDiagonalstabStreckgrenze, 2010)       /* lattice girder page */                                       \
    X(kDiagonalstabNeigung, 2011)            /* lattice girder page */                                       \
    X(kTraegertyp, 2012)                     /* lattice girder page */                                       \
    X(kImportiert, 2013)                     /* lattice girder page */                                       \
    X(kBauvorhaben, 2102)                    /* project page, order data dialog */                           \
    X(kBauteil, 2103)                        /* project page, order data dialog */                           \
    X(kBearbeiter, 2104)                     /* project page */                                              \
    X(kIngenieurbuero, 2107)                 /* order data dialog */                                         \
    X(kBauunternehmen, 2108)                 /* order data dialog */                                         \
    X(kListeNummer, 2109)                    /* order data dialog */                                         \
    X(kPlanNummer, 2110)                     /* order data dialog */                                         \
    X(kBestelldatum, 2111)                   /* order data dialog */                                         \
    X(kBestelltDurch, 2112)                  /* order data dialog */                                         \
    X(kLiefertermin, 2113)                   /* order data dialog */                                         \
    X(kLieferadresse, 2114)                  /* order data dialog */                                         \
    X(kTelefonBaustelle, 2115)               /* order data dialog */                                         \
    X(kBestelldatumEnabled, 2116)            /* order data dialog */                                         \
    X(kLieferdatumEnabled, 2117)             /* order data dialog */                                         \
    X(kPositionAdded, 2118)                  /* a position added */                                          \
    X(kPositionDuplicated, 2119)             /* a position duplicated */                                     \
    X(kPositionDeleted, 2120)                /* a position deleted */                                        \
    X(kPositionsReordered, 2121)             /* the positions reordered */                                   \
    X(kPositionUmbenennen, 2122)             /* project page */                                              \
    X(kAnzahlAendern, 2123)                  /* project page */                                              \
    X(kStahlpilzVorhanden, 2201)             /* a steel shear head considered or not (chkIsVorhanden) */     \
    X(kVSPTyp, 2202)                         /* steel head page */                                           \
    X(kpp, 2203)                             /* steel head page */                                           \
    X(khp, 2204)                             /* steel head page */                                           \
    X(kStegabstand, 2205)                    /* steel head page */                                           \
    X(kIsFlachblech, 2206)                   /* steel head page */                                           \
    X(kbbl, 2207)                            /* steel head page */                                           \
    X(kPilzauflagerung, 2208)                /* steel head page */                                           \
    X(kStahlpilzAuflager, 2209)              /* the steel head's support changed */                          \
    X(kIsUserParameter, 2210)      /* steel head page: the support question of the partial-area follow-up */ \
    X(kPilzbreite, 2213)           /* steel head page */                                                     \
    X(kStegdicke, 2214)            /* steel head page */                                                     \
    X(kErzwingen, 2215)            /* steel head page */                                                     \
    X(kStahlpilzEingefuegt, 2303)  /* a steel shear head inserted after a ratio search */                    \
    X(kStegabstandReduziert, 2304) /* the web spacing reduced after a ratio search */                        \
    X(kName, 2500)                 /* project page */                                                        \
    X(kEinfuegen, 2501)            /* project page */                                                        \
    X(kBezugsposition, 2502)       /* project page */                                                        \
    X(kOpeningDragged, 5000)       /* an opening being dragged in the plan */                                \
    X(kOpeningDropped, 5001)       /* an opening dropped in the plan */

// X(name, number) for the sort orders of the drawing's groups (401 ... 409) and of its
// constructions (501 ... 573): the views build, highlight and pick constructions by them and the
// pages find a clicked construction's editor by them.
#define PZW_SORT_ORDERS(X)                                                                                   \
    X(kGroupAnker, 401)                /* group "Anker" */                                                   \
    X(kGroupAussparungen, 402)         /* group "Aussparungen" */                                            \
    X(kGroupBeton, 403)                /* group "Beton" */                                                   \
    X(kGroupBewehrung, 404)            /* group "Bewehrung" */                                               \
    X(kGroupStatik, 405)               /* group "Statik" */                                                  \
    X(kGroupSchubgittertraeger, 406)   /* group "Schubgittertraeger" */                                      \
    X(kGroupMontagegittertraeger, 407) /* group "Montagegittertraeger" */                                    \
    X(kGroupStahlpilz, 408)            /* group "Stahlpilz" */                                               \
    X(kGroupMassketten, 409)           /* group "Massketten" */                                              \
    X(kEinflussflaeche, 501)           /* "Einflussflaeche" */                                               \
    X(kRundschnitt, 502)               /* "Rundschnitt", the proof perimeter */                              \
    X(kRundschnitt6d, 503)             /* "Rundschnitt6d" */                                                 \
    X(kBewehrungMatte, 504)            /* "Bewehrung Matte" */                                               \
    X(kBewehrungStab1x, 505)           /* "Bewehrung Stab1x" */                                              \
    X(kBewehrungStab1y, 506)           /* "Bewehrung Stab1y" */                                              \
    X(kBewehrungStab2x, 507)           /* "Bewehrung Stab2x" */                                              \
    X(kBewehrungStab2y, 508)           /* "Bewehrung Stab2y" */                                              \
    X(kBewehrungKollaps, 509)          /* "Bewehrung Kollaps" */                                             \
    X(kAussparung, 510)                /* "Aussparung", one per opening, data = the opening */               \
    X(kAussparungslinien, 512)         /* "Aussparungslinien" */                                             \
    X(kAussparungMassketten, 513)      /* "Aussparung Massketten" */                                         \
    X(kNachbarstuetzeLinks, 514)    /* neighbour column and span chain on the left (punching-load sketch) */ \
    X(kNachbarstuetzeRechts, 515)   /* ... on the right */                                                   \
    X(kNachbarstuetzeOben, 516)     /* ... at the top */                                                     \
    X(kNachbarstuetzeUnten, 517)    /* ... at the bottom */                                                  \
    X(kNachbarstuetzeAchsen, 518)   /* the axes to the neighbour columns */                                  \
    X(kNachbarauflagerLinks, 519)   /* the neighbouring support on the left */                               \
    X(kNachbarauflagerRechts, 520)  /* ... on the right */                                                   \
    X(kNachbarauflagerOben, 521)    /* ... at the top */                                                     \
    X(kNachbarauflagerUnten, 522)   /* ... at the bottom */                                                  \
    X(kLasteinleitungsflaeche, 523) /* the load-introduction area */                                         \
    X(kMassketteStuetzeA, 524)      /* "Masskette Stuetze a" */                                              \
    X(kMassketteStuetzeB, 525)      /* "Masskette Stuetze b" */                                              \
    X(kMassketteStuetzeC, 526)      /* "Masskette Stuetze c" */                                              \
    X(kMassketteStuetzeRandA, 527)  /* "Masskette Stuetze Rand a" */                                         \
    X(kMassketteStuetzeRandB, 528)  /* "Masskette Stuetze Rand b" */                                         \
    X(kMassketteFugenbreite, 529)   /* "Masskette Beton Fugenbreite f" */                                    \
    X(kMasskettePlattendicke, 530)  /* "Masskette Beton Plattendicke h" */                                   \
    X(kMassketteNutzhoehe, 531)     /* "Masskette Beton Statische Nutzhoehe d (berechnet)" */                \
    X(kMassketteBetondeckungOben, 532)    /* "Masskette Beton Betondeckung oben (c_o)" */                    \
    X(kMassketteBetondeckungUnten, 533)   /* "Masskette Beton Betondeckung unten (c_u)" */                   \
    X(kMassketteAnkerabstand, 534)        /* "Masskette Ergebnis Ankerabstand" */                            \
    X(kMassketteAnkerlaenge, 535)         /* "Masskette Ergebnis Ankerlaenge" */                             \
    X(kMassketteSchienenlaenge, 536)      /* "Masskette Ergebnis Schienenlaenge" */                          \
    X(kMassketteEinbindetiefe, 537)       /* "Masskette Beton Einbindetiefe" */                              \
    X(kStuetzeSystemachsen, 538)          /* "Stuetze Systemachsen" */                                       \
    X(kSchienenstrang, 539)               /* one per rail string, data = the rail string */                  \
    X(kEinflussflaechenMittelpunkte, 540) /* "Mittelpunkte der Einflussflaechen" */                          \
    X(kErgebnisSchnittC, 541)             /* "Ergebnis Schnitt C" */                                         \
    X(kErgebnisSchnittD, 542)             /* "Ergebnis Schnitt D" */                                         \
    X(kErgebnisSchnittAussen, 543)        /* "Ergebnis Schnitt aussen" */                                    \
    X(kBewehrungGeneric, 544)             /* "Bewehrung Generic" */                                          \
    X(kStuetze, 545)                      /* "Stuetze" of the plan */                                        \
    X(kAnkerDesStrangs, 546)              /* "Alle Anker von Strang j", the studs of one rail in 3D */       \
    X(kMassketteSpannweiteX, 551)         /* the span in x (slab page) */                                    \
    X(kMassketteSpannweiteY, 552)         /* the span in y (slab page) */                                    \
    X(kMassketteNutzhoeheEinbindetiefe,                                                                      \
      553)                      /* "Masskette Beton Statische Nutzhoehe d (berechnet) - Einbindetiefe" */    \
    X(kSchubgittertraeger, 554) /* "Schubgittertraeger" */                                                   \
    X(kMassketteBetondeckungSeite, 555)    /* "Masskette Beton Betondeckung Seite (c_s)" */                  \
    X(kMassketteFundamentueberstand, 556)  /* "Masskette Beton Minimaler Fundamentueberstand" */             \
    X(kMassketteFundamentueberstandX, 557) /* "Masskette Fundamentueberstand x" */                           \
    X(kMassketteFundamentueberstandY, 558) /* "Masskette Fundamentueberstand y" */                           \
    X(kMontagegittertraeger, 560)          /* "Montagegittertraeger" */                                      \
    X(kStahlpilz, 561)                     /* "Stahlpilz" */                                                 \
    X(kMassketteStuetzeX, 562)             /* "Masskette Stuetze x" of the steel head */                     \
    X(kMassketteStuetzeY, 563)             /* "Masskette Stuetze y" */                                       \
    X(kMassketteStuetzeAsx, 564)           /* "Masskette Stuetze asx" */                                     \
    X(kMassketteStuetzeAsy, 565)           /* "Masskette Stuetze asy" */                                     \
    X(kStahlpilzBetondeckung, 566)         /* the concrete cover over the steel head */                      \
    X(kSchubgittertraegerArea, 567)        /* "Schubgittertraeger Area" */                                   \
    X(kPlatte, 569)                        /* "Platte", and the column of the section and 3D */              \
    X(kDecisivePoint, 570)                 /* "Decisive point" */                                            \
    X(kMomentenpfeilX, 571)                /* "MomentenpfeilX" */                                            \
    X(kMomentenpfeilY, 572)                /* "MomentenpfeilY" */                                            \
    X(kSchienenname, 573)                  /* "Schienenname" */

namespace item {
#define PZW_ITEM_CONSTANT(aName, aNumber) inline constexpr int aName = aNumber;
PZW_ITEM_IDS(PZW_ITEM_CONSTANT)
// The first and last item of the design codes chosen on the start tab.
inline constexpr int kDesignCodeChosenFirst = kCodeGutachtenChosen;
inline constexpr int kDesignCodeChosenLast = kCodeCSAA233SIChosen;
}  // namespace item

namespace sortorder {
PZW_SORT_ORDERS(PZW_ITEM_CONSTANT)
#undef PZW_ITEM_CONSTANT
}  // namespace sortorder

struct TNamedNumber {
    int Number;
    std::string_view Name;
};

#define PZW_NAMED_NUMBER(aName, aNumber) TNamedNumber{aNumber, #aName},
inline constexpr TNamedNumber kItemTable[] = {PZW_ITEM_IDS(PZW_NAMED_NUMBER)};
inline constexpr TNamedNumber kSortOrderTable[] = {PZW_SORT_ORDERS(PZW_NAMED_NUMBER)};
#undef PZW_NAMED_NUMBER

// True when no number and no name of the table comes twice.
template <std::size_t N>
constexpr bool EachNumberAndNameOnce(const TNamedNumber (&aTable)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (aTable[i].Number == aTable[j].Number || aTable[i].Name == aTable[j].Name) return false;
    return true;
}
static_assert(EachNumberAndNameOnce(kItemTable), "an item number or name comes twice in PZW_ITEM_IDS");
static_assert(EachNumberAndNameOnce(kSortOrderTable), "a sort order or name comes twice in PZW_SORT_ORDERS");

}  // namespace pzw
