#pragma once
// Program-wide state shared by the routines every program of the suite links:
// the current project, the open databases and the switches read at start.
// Each program holds one Session (inside its own program state struct) and
// hands it to the routines that need it.

#include "platform/db/Database.h"
#include "platform/core/Vb.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

namespace qmv {

struct Session {
    // Current project.
    int32_t CurKojNo = 0;
    QString CurKojNa;
    QString CurKojLongNa;
    int32_t CurKojKugiriSu = 0;
    int32_t CurTorihikiCd = 0;
    QString CurTorihikiNa;

    // File name of the current project database in the data folder.
    QString SentakuDBMei;
    // The project's take-off database ("Hiroi" + characters 6-8 of SentakuDBMei + ".mdb").
    QString HiroiDBMei;
    QString DataFolder = QStringLiteral("\\Qmv\\Data\\");

    // Open databases (null while closed).
    std::shared_ptr<Database> dbTorvel;    // master
    std::shared_ptr<Database> dbKyaku;     // customers
    std::shared_ptr<Database> dbGenba;     // current project
    std::shared_ptr<Database> dbTeijyaku;  // fixed standard lengths (Dador, pellun)

    // Grade names for grade codes 1 to 10 (index 0 unused).
    std::array<QString, 11> SDMei;

    int16_t ShukkabiMode = 0;
    int16_t DadorCenterUmu = 0;
    int16_t DotUmu = 0;
    // 1 while the option menu opened the mark master to edit foremen (Dador's
    // key 7); every other way in sets 0.
    int16_t SyokuTourokuFlag = 0;
    QString SyukeiPrinterName = QStringLiteral("EPSON VP-4200");

    // Date entry.
    bool NyuryokuReki = true;
    QString KaisiNen = QStringLiteral("1989");  // first western year of the base era
    QString NengouMoji;
    // The era year an empty print-date box proposes comes in two digits
    // ("08") in the weight-tally programs, which write their era years so,
    // and as it falls ("8") in the others (shared/PrintDate.h).
    bool EraYearTwoDigits = false;

    QString PrgMode;          // "JR" in zoriri
    int16_t JR_InputMode = 0; // 6 by diameter, 7 by member and floor
    int16_t TegakiFlag = 0;

    // Page/row range of the print forms.
    int16_t PageRangeMode = 0;  // -1 true, 0 false
    int32_t PageRangeFirstGyoNo = 0;
    int32_t PageRangeLastGyoNo = 0;

    // Processing-list log of the run.
    QString DadorLogPath;  // Windows-style path while open
    int16_t DadorLogOpen = 0;

    // Computer and user names, own company name.
    QString ComputerName;
    QString UserName;
    QString JisyaMei;

    // Standard-length limits per diameter index 0..11 (D10..D51): as read
    // from the project's take-off database, from its template, and as used
    // (millimetres, from ZAVUV.INI [zev]).
    std::array<QString, 12> KihonTeiMin;
    std::array<QString, 12> KihonTeiMax;
    std::array<QString, 12> SyokiTeiMin;
    std::array<QString, 12> SyokiTeiMax;
    std::array<int32_t, 12> IniTeiMin{};
    std::array<int32_t, 12> IniTeiMax{};
    int32_t IchiMarume = 0;  // units-digit rounding switch of the entry forms
    // The limits fell back to the defaults and the user has been told so; the
    // menus refresh the limits every time they come back, and telling it
    // again each time helps nobody.
    bool KihonchiFallbackShown = false;
    // What killed runs left has been put right at this run's start
    // (shared/StartRecovery.h); a start form loaded again does not repeat it.
    bool LeftoversRecovered = false;
    // Copy of the setting テーブル有無 (Dador / 定尺): 1 when the fixed
    // standard-length table is in use.
    int16_t TeijyakuTableUmu = 0;
    // Version of the take-off template; 4 or more keeps the shapes in the
    // project database.
    int16_t HiroikhnVer = 0;

    // Shape pictures: printer position of the shape point (0, 4000), and the
    // parameters of the command line parsed last.
    double KeijouGentenX = 0;
    double KeijouGentenY = 0;
    std::array<QString, 21> KeijouParamText;

    // The printer state saved by the report set-up, put back by the restore.
    struct SavedPrinterState {
        QString DeviceName;
        int PaperSize = 0;
        int Orientation = 0;
        double Height = 0;
        double Width = 0;
    };
    SavedPrinterState SavedPrinter;
    QString SavedPrinterName;

    // E-mail addresses of the own-company block as read last.
    QString JisyaMail1;
    QString JisyaMail2;
};

} // namespace qmv
