// Swedish texts of the main menu, its info panel and its three information pages.
// The terms are fixed: a "kapitel" holds one or more "delar", and a "del" holds a few "sidor".
#pragma once

#include <array>
#include <string_view>

namespace tid::menu {

// Captions of the ten chapter buttons, chapter 1 first; the button draws the number itself.
inline constexpr std::array<std::string_view, 10> kChapterTitles{
    "Veckodagar",              // weekdays
    "Månader och årstider",    // months and seasons
    "Ordningstal och datum",   // months with their numbers, ordinals 1st to 31st, dates
    "Hela timmar",             // full hours, 12- and 24-hour clock
    "Halva timmar",            // half hours: "halv sju" is 6:30
    "Kvart över och kvart i",  // quarter past and quarter to
    "Klockan dygnet runt",     // clock times through the day and the night
    "Dygnets delar",           // the parts of the day and their hours
    "Min dag",                 // daily routines in the first person
    "Saras dag",               // the closing story about Sara's day, with questions
};

// Heading of the menu screen: the course's name.
inline constexpr std::string_view kMenuHeading = "Tid";
// Line under the heading that says what the course is about.
inline constexpr std::string_view kMenuSubtitle = "Lär dig prata om tid på svenska";
// Instruction above the chapter buttons.
inline constexpr std::string_view kMenuInstruction = "Välj ett kapitel.";

// Caption of the button that opens the info panel.
inline constexpr std::string_view kInfoButton = "Information";
// Heading of the info panel, above its three page buttons.
inline constexpr std::string_view kInfoPanelTitle = "Vad vill du läsa?";
// Info panel button (and the about-working page's button) that opens the table of contents.
inline constexpr std::string_view kContentsButton = "Innehåll";
// Info panel button that opens the page on how to work with the course.
inline constexpr std::string_view kAboutWorkingButton = "Så arbetar du";
// Info panel button that opens the page about the course.
inline constexpr std::string_view kAboutCourseButton = "Om kursen";
// Caption of every close button on the panel and the pages.
inline constexpr std::string_view kCloseLabel = "Stäng";

// Heading of the table of contents.
inline constexpr std::string_view kContentsTitle = "Innehåll";
// One line per chapter: number, two spaces, title (the same titles as the chapter buttons).
// clang-format off
inline constexpr std::array<std::string_view, 10> kContentsLines{
    "1  Veckodagar",
    "2  Månader och årstider",
    "3  Ordningstal och datum",
    "4  Hela timmar",
    "5  Halva timmar",
    "6  Kvart över och kvart i",
    "7  Klockan dygnet runt",
    "8  Dygnets delar",
    "9  Min dag",
    "10  Saras dag",
};
// clang-format on
// What each chapter teaches, shown under the matching line of kContentsLines.
inline constexpr std::array<std::string_view, 10> kContentsDetails{
    "Måndag, tisdag, onsdag\u00A0…",
    "Januari, februari, mars\u00A0… och årets fyra årstider",
    "Månadernas nummer, första\u00A0… trettioförsta och datum",
    "Klockan ett, klockan två\u00A0… på dagen och på natten",
    "Halv sju (06:30 eller 18:30), halv åtta\u00A0…",
    "Kvart över tre, kvart i fyra\u00A0…",
    "Tider på dagen och på natten, till exempel 08:15",
    "När är det morgon, kväll eller natt?",
    "Vad gör du på dagen? ”Jag äter frukost.”",
    "En kort berättelse om Saras dag, med frågor",
};

// Heading of the page on how to work with the course.
inline constexpr std::string_view kAboutWorkingTitle = "Så arbetar du";
// Paragraphs of the page on how to work with the course, in reading order.
inline constexpr std::array<std::string_view, 9> kAboutWorkingParagraphs{
    "Kursen har tio kapitel. Varje kapitel har en eller flera delar. Varje del har några sidor.",
    "Tryck på högtalaren eller på kortet för att lyssna. Du kan lyssna så många gånger du vill.",
    "På några sidor drar du ord eller bilder till rätt plats. Sedan trycker du på OK.",
    "Ibland hör du ett ord eller en tid och trycker på rätt bild eller nummer. "
    "Ibland skriver du en bokstav som fattas.",
    "En grön bock betyder rätt. Ett rött kryss betyder fel.",
    "På många sidor ser du högst upp hur många rätt du har. När du har alla rätt, ser du en pokal.",
    "På vissa sidor finns två lampor högst upp. En lampa tänds när du svarar fel. "
    "När båda lamporna lyser, börjar delen om från början. Då kan du lyssna igen.",
    "Behöver du hjälp? Tryck på glödlampan, så får du ett tips.",
    "När du är klar med en sida, ser du en pil längst ner. Tryck på pilen för att gå vidare. "
    "Tryck på huset för att komma tillbaka till menyn.",
};

// Heading of the page about the course.
inline constexpr std::string_view kAboutCourseTitle = "Om kursen";
// Paragraphs of the page about the course, in reading order.
inline constexpr std::array<std::string_view, 6> kAboutCourseParagraphs{
    "Tid är en kurs för vuxna som börjar lära sig svenska.",
    "Du lär dig veckodagar, månader, årstider och datum. Du lär dig också säga vad klockan är "
    "och berätta om din dag.",
    "Kursen har tio kapitel. Du väljer kapitel i menyn. Det är bra att börja med kapitel 1.",
    "Rösterna i kursen är datorröster. Det är en dator som talar, inte en människa. "
    "Därför låter de inte alltid helt naturliga.",
    "Du behöver inte internet. Kursen sparar ingenting. Nästa gång börjar du i menyn igen.",
    "Ta den tid du behöver. Lyssna och öva så många gånger du vill.",
};

// Text on the loading screen while the chapter list is read.
inline constexpr std::string_view kLoadingText = "Laddar\u00A0…";
// The accordion's part rows: the main menu, and each lesson of a chapter by its number there.
inline constexpr std::string_view kMainMenuRow = "Huvudmeny";
inline constexpr std::string_view kLessonRow = "Del %1";

// The loading screen when the chapter list is damaged and the course cannot start: a heading, what is
// wrong with the file, the folder where it should lie, and what the learner can do.
inline constexpr std::string_view kCannotStart = "Kursen kan inte starta";
inline constexpr std::string_view kListMissing = "Filen parts.xml saknas.";
inline constexpr std::string_view kListUnreadable = "Filen parts.xml går inte att läsa.";
inline constexpr std::string_view kListEmpty = "Filen parts.xml är tom.";
inline constexpr std::string_view kListMalformed = "Filen parts.xml är skadad.";
inline constexpr std::string_view kListMalformedAt = "Filen parts.xml är skadad på rad %1.";  // line number
inline constexpr std::string_view kListTooLarge =
    "Filen parts.xml har fler kapitel och delar än kursen kan visa.";
inline constexpr std::string_view kListFolder = "Kursens mapp: %1";  // the folder's path
inline constexpr std::string_view kNoDataFolder = "Programmet hittar inte mappen med kursens filer.";
inline constexpr std::string_view kShowInstaller = "Visa den här texten för den som installerade kursen.";
// Accessible name of the back-to-menu button shown in the lessons.
inline constexpr std::string_view kBackToMenu = "Till menyn";

}  // namespace tid::menu
