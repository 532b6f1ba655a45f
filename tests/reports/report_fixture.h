// A report that uses every element of our templates: letterhead with logo, footer texts,
// headings, the page header, spacers, a page break, text blocks, every table kind (with rich-text
// symbols, a utilisation line, notes, column heads and a picture column), the picture
// sub-reports, position names and a watermark. Sent through the print library controller.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "reports/print_dll.h"
#include "reports/report_format.h"
#include "reports/rtf.h"

namespace pzw::testing {

// A bitmap of a w x h drawing (a frame, a cross and a circle), as the store keeps pictures.
inline TStorePicture SamplePicture(int aWidth, int aHeight, QColor aColor) {
    // A new QImage starts with undefined pixels, so the white fill has to come before the painter
    // draws.
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(aColor, 3));
    // The 3 pixel pen is centred on the outline. At width 294 the left edge covers columns 1 to 3
    // and the right edge, at 2 + 289 = 291, covers 290 to 292, which leaves one free column on
    // either side.
    painter.drawRect(2, 2, aWidth - 5, aHeight - 5);
    painter.drawLine(0, 0, aWidth, aHeight);
    // The radii are a quarter of each side, so a 600 x 500 picture gets an ellipse of 150 by 125
    // and only a square one a true circle.
    painter.drawEllipse(QPoint(aWidth / 2, aHeight / 2), aWidth / 4, aHeight / 4);
    // Ends the painting before the image is read for saving.
    painter.end();
    QByteArray bmp;
    QBuffer buffer(&bmp);
    // The buffer must be open for writing before save() can put the file bytes into bmp.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return TStorePicture{1, std::vector<std::uint8_t>(bmp.begin(), bmp.end())};
}

// Texts the readers of the PDF and RTF files must find.
inline const std::vector<std::string>& FixtureTexts() {
    // Built once at the first call, so the returned reference stays valid. The entries are pieces
    // of what SendFixtureReport sends and have to change with it; "1.00 ≤ 1" is written nowhere
    // there and has to come out of MakeUtilisationLine.
    static const std::vector<std::string> texts = {
        "1. Input",
        "1.1 Column",
        "Punching shear check",
        "Column diameter",
        "Effective depth",
        "1.00 \xE2\x89\xA4 1",      // 1.00 ≤ 1
        "0.30 \xCE\x87 30",         // middle dot U+0387
        "1 \xE2\x81\x84 \xCE\xB3",  // 1 ⁄ γ (fraction slash U+2044)
        "fulfilled",
        "Openings",
        "Engineering Office Example",
        "Notes at the end",
    };
    return texts;
}

// Sends the fixture report to aPrint (one body, or two for a series).
inline void SendFixtureReport(TPrintDLL& aPrint, int aBodies = 1) {
    const TRTF rtf;
    // The containers below are given pointers to these pictures, so they are declared ahead of the
    // loop and live until the last send.
    const TStorePicture logo = SamplePicture(294, 106, Qt::darkBlue);
    const TStorePicture plan = SamplePicture(600, 500, Qt::darkGreen);
    const TStorePicture small = SamplePicture(300, 240, Qt::darkRed);
    // Each pass sends one complete body: first the letterhead with AssignStaticValues, then the
    // content with CreatePipelines.
    for (int body = 0; body < aBodies; ++body) {
        TStaticDataContainer& master = aPrint.StaticData();
        master.AddModule("Master");
        master.AddPicture("Header_Logo", &logo);
        master.AddText("Header_Firma", "Engineering Office Example");
        // The literal is split because a hex escape takes in every hex digit that follows:
        // unsplit, the final "e" would become part of \x9F.
        master.AddText("Header_Bauvorhaben",
                       "Office building Lindenstra\xC3\x9F"
                       "e");
        master.AddText("Header_Bauteil", "Slab above ground floor");
        master.AddText("Header_Position", "Position " + std::to_string(body + 1));
        master.AddText("Header_Datum", "17.12.2026");
        master.AddText("Footer_Name", "PZW");
        master.AddText("Footer_Version", "Version 0.1");
        master.AddText("Footer_Firma1", "Stud rails Ltd");
        master.AddText("Footer_Firma2", "Design service");
        master.AddText("Footer_Adresse1", "Main street 1");
        master.AddText("Footer_Adresse2", "12345 Town");
        master.AddText("Footer_LanguageSeite", "Page");
        master.AddText("Footer_LanguageVon", "of");
        // The letterhead container has to be filled by now, position name included, since this
        // call sends it ahead of the body's content.
        aPrint.AssignStaticValues();

        TPipeDataContainer& data = aPrint.PipeData();
        data.AddSubReport("Common", "SubReport_Header");
        data.SetStaticText("Header_H1", "Punching shear check");
        data.AddSubReport("Common", "SubReport_H1");
        data.SetStaticText("H1_Title", "1. Input");
        data.AddSubReport("Common", "SubReport_H2");
        data.SetStaticText("H2_Title", "1.1 Column");
        data.AddSubReport("PZW", "SubReport_EingabenZweispaltig");
        // The fields of a table are declared before its records, and the cells of a record follow
        // the order of the fields.
        data.AddField("EingabenZweispaltig_F1", dtText);
        data.AddField("EingabenZweispaltig_F2", dtText);
        // Wherever the second argument is passed in this function, it is the index of the last
        // cell given: 1 for two cells, 3 for four, 5 for six.
        data.AddValues({"Design code", "EC2"}, 1);
        data.AddValues({"Column", "round"}, 1);
        data.AddSubReport("PZW", "SubReport_EingabenSechsspaltig");
        for (int i = 1; i <= 6; ++i) data.AddField("EingabenSechsspaltig_F" + std::to_string(i), dtText);
        // Four cells in a table of six fields: the record stops at index 3 and gives nothing for
        // the last two columns.
        data.AddValues({"Column diameter", rtf.UnicodeText("D", 20), "=", "400 mm"}, 3);
        data.AddValues(
            {"Effective depth", rtf.UnicodeText("d" + TRTF::Sub("x") + " / d" + TRTF::Sub("y"), 20), "=",
             "220 mm", "/", "200 mm"},
            5);
        // No split is needed after \x94 here, because "V" is not a hex digit.
        data.AddValues({"Load", rtf.UnicodeText("\xCE\x94V" + TRTF::Sub("Ed"), 20), "=",
                        TReportFormatters::FormatFloat("%.2f", false, 812.5) + " kN"},
                       3);
        data.AddSubReport("Common", "SubReport_M1");
        data.AddSubReport("PZW", "SubReport_ErgebnisuebersichtEC");
        for (int i = 1; i <= 4; ++i) data.AddField("ErgebnisuebersichtEC_F" + std::to_string(i), dtText);
        // Three of the four fields are given; the fourth is the one that takes the status in the
        // utilisation record below.
        data.AddValues(
            {rtf.UnicodeText("v" + TRTF::Sub("Rd,c"), 20), "=",
             rtf.UnicodeText(
                 "0.30 \xCE\x87 30 \xCE\x87 1 \xE2\x81\x84 \xCE\xB3" + TRTF::Sub("c") + " m\xC2\xB2", 20)},
            2);
        // Both values are 0.75, so the utilisation is 0.75 / 0.75 = 1.00, exactly at the limit
        // 1.0. FixtureTexts expects this border case as "1.00 ≤ 1".
        const TUtilisationLine line = MakeUtilisationLine("v" + TRTF::Sub("Ed"), "v" + TRTF::Sub("Rd,c"),
                                                          "0.75", "0.75", 1.0, "fulfilled", "not fulfilled");
        data.AddValues({line.Symbol, "=", line.Expression, line.Status}, 3);
        data.AddSubReport("Common", "SubReport_M2");
        data.AddSubReport("PZW", "SubReport_Hinweise");
        data.AddField("Hinweise_F1", dtText);
        data.AddField("Hinweise_F2", dtText);
        data.AddValues({"\xE2\x80\xA2", "The column is an inner column."}, 1);
        data.AddSubReport("PZW", "SubReport_Draufsicht");
        data.SetStaticPicture("Draufsicht_I1", &plan);
        data.AddSubReport("Common", "SubReport_PageBreak");
        data.AddSubReport("Common", "SubReport_H1");
        // H1_Title is set a second time in the same body, so a static text has to belong to the
        // sub-report added last.
        data.SetStaticText("H1_Title", "2. Openings");
        data.AddSubReport("PZW", "SubReport_TabelleAussparungen");
        for (int i = 1; i <= 6; ++i) data.AddField("TabelleAussparungen_F" + std::to_string(i), dtText);
        // The column heads are static texts of the table, not fields, so they are set once and
        // take no part in the records.
        for (int i = 1; i <= 6; ++i)
            data.SetStaticText("TabelleAussparungen_TH" + std::to_string(i),
                               i == 2 ? "Openings" : "Head " + std::to_string(i));
        // The rows differ in their first and third cells (1, 2, 3 and 300, 301, 302), so a lost or
        // repeated row can be told apart.
        for (int r = 0; r < 3; ++r)
            data.AddValues({rtf.UnicodeText(TRTF::Center(std::to_string(r + 1)), 20), "rectangular",
                            TReportFormatters::FormatFloat("%.0f", true, 300.0 + r), "450", "200", "200"});
        data.AddSubReport("PZW", "SubReport_Uebersicht");
        data.AddField("Uebersicht_F1", dtText);
        data.AddField("Uebersicht_I1", dtPicture);
        // The record carries only the text cell; its picture is handed over separately, under the
        // name of the picture field, as a list with one entry for this one record.
        data.AddValues({"Plan"});
        data.AddPictures("Uebersicht_I1", {&small});
        data.AddSubReport("PZW", "SubReport_BildKleinerDraufsicht");
        // The picture name has an underscore that the sub-report name lacks, so one cannot be
        // derived from the other.
        data.SetStaticPicture("BildKleiner_Draufsicht", &small);
        data.AddSubReport("PZW", "SubReport_Text");
        data.AddField("Text_F1", dtText);
        // The last content of the body, so a reader that finds this text has got through to its
        // end.
        data.AddValues({"Notes at the end"});
        aPrint.CreatePipelines();
    }
    // The options follow after all bodies. The names are written out for one or two bodies, not
    // built from aBodies.
    aPrint.Options().SetPositionNames(aBodies > 1 ? "Position 1, Position 2" : "Position 1");
    aPrint.SetOptions();
    // The watermark is set only after the first SetOptions, so the options go out in two calls.
    aPrint.Options().SetWatermark("SAMPLE");
    aPrint.SetOptions();
}

}  // namespace pzw::testing
