// check.cpp - see check.h. The template is replayed through the terminal
// byte by byte as the door sends it, so each finding can name the byte of
// the file it comes from.
#include "check.h"

#include <cstdio>
#include <map>
#include <set>

#include "figures.h"
#include "screen.h"
#include "terminal.h"

namespace {

const char *const figure_names[FIG_COUNT] = {
    "the alias and user number", "the real name", "the security level",
    "the download level", "mail waiting", "mail sent", "network mail sent",
    "feedback sent", "posts", "network posts", "the age", "the sex",
    "the date of last call", "the sysop line", "local posts", "posts today",
    "uploads today", "mail forwarding", "the note", "the pause prompt",
};

}  // namespace

const char *const colour_names[16] = {
    "black", "red", "green", "brown", "blue", "magenta", "cyan", "light grey",
    "dark grey", "light red", "light green", "yellow", "light blue", "light magenta",
    "light cyan", "white",
};

bool unreadable(int fg, int bg)
{
    return fg == bg || ((fg == 0 || fg == 8) && (bg == 0 || bg == 8));
}

namespace {

// " is Not Here To Bug You", the longer of the two sentences after the name.
const int SYSOP_SENTENCE = figures[FIG_SYSOP].width;

std::string columns(int first, int last)
{
    if (first == last)
        return "column " + std::to_string(first);
    return "columns " + std::to_string(first) + "-" + std::to_string(last);
}

// Bytes of the file as text: ESC as the word, other control codes and
// bytes above 0x7E as \xNN, cut after 40 bytes.
std::string shown(const std::string &bytes)
{
    const size_t longest = 40;
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < longest; i++) {
        uint8_t c = static_cast<uint8_t>(bytes[i]);
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += c == 0x1B ? std::string("ESC") : c < 0x20 || c > 0x7E ? std::string(hex)
                                                                     : std::string(1, char(c));
    }
    return bytes.size() > longest ? out + "..." : out;
}

/* ---- Sequences DOS terminals know (ANSI.SYS) ---- */

bool dos_colour(const std::string &param)
{
    int n = param.empty() ? 0 : std::stoi(param);
    return n == 0 || n == 1 || n == 4 || n == 5 || n == 7 || n == 8 || (n >= 30 && n <= 37) ||
           (n >= 40 && n <= 47);
}

// Why DOS terminals would not know seq (an empty answer: they know it).
std::string unknown_to_dos(const std::string &seq)
{
    if (seq.size() < 3 || seq[1] != '[')
        return "not a CSI sequence";
    char final = seq.back();
    std::string params = seq.substr(2, seq.size() - 3);
    if (params.find_first_not_of("0123456789;") != std::string::npos)
        return final == 'h' || final == 'l' ? "" : "not an ANSI.SYS sequence";
    if (final == 't')
        return "24-bit colour";
    if (std::string("ABCDHfJKsunhl").find(final) != std::string::npos)
        return "";
    if (final != 'm')
        return "not an ANSI.SYS sequence";
    size_t at = 0;
    for (;;) {
        size_t end = params.find(';', at);
        std::string p = params.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (p == "38" || p == "48")
            return "256 or 24-bit colour";
        if (p.size() > 3 || !dos_colour(p))
            return "colour " + p + " is not an ANSI.SYS one";
        if (end == std::string::npos)
            return "";
        at = end + 1;
    }
}

/* ---- The replay ---- */

struct findings {
    std::vector<std::string> lines;
    void add(const std::string &line) { lines.push_back(line); }
};

// Findings of one kind, gathered as the file is replayed: one line each,
// with the first place, the first form and the count.
struct kind_seen {
    size_t first;                  // byte of the file where it first starts
    std::string form;              // the bytes there
    std::string what;              // the rest of its line
    int count = 0;
    std::set<std::string> forms;   // every distinct form
};

struct tally {
    std::map<std::string, kind_seen> kinds;
    std::vector<std::string> order;  // kinds in the order first seen
    void add(const std::string &kind, size_t at, const std::string &form, const std::string &what)
    {
        auto it = kinds.find(kind);
        if (it == kinds.end()) {
            it = kinds.emplace(kind, kind_seen{at, form, what}).first;
            order.push_back(kind);
        }
        it->second.count++;
        it->second.forms.insert(form);
    }
    void report(findings &f, const std::string &unit) const
    {
        for (const std::string &kind : order) {
            const kind_seen &k = kinds.at(kind);
            std::string others = k.forms.size() > 1
                ? " (and " + std::to_string(k.forms.size() - 1) + " other forms)" : "";
            f.add(unit + std::to_string(k.first) + ": " + shown(k.form) + others + " " +
                  k.what + (k.count > 1 ? ", " + std::to_string(k.count) + " times" : ""));
        }
    }
};

// The number of the file's bytes the door sent: its text stream puts a CR
// before each LF.
size_t bytes_sent(const door_output &door)
{
    size_t file_at = 0, out = 0;
    while (out < door.art.size() && file_at < door.template_file.size())
        out += door.template_file[file_at++] == '\n' ? 2 : 1;
    return file_at;
}

// Whether an SGR sequence sets blinking (5), which editors saving iCE
// colours write for a bright background.
bool blinks(const std::string &seq)
{
    if (seq.size() < 3 || seq[1] != '[' || seq.back() != 'm')
        return false;
    std::string params = ";" + seq.substr(2, seq.size() - 3) + ";";
    return params.find(";5;") != std::string::npos;
}

// What one byte of the art, or the sequence it ends, tells.
void note_byte(const std::string &file, size_t i, ansi_kind kind, const Terminal &term,
               size_t seq_start, tally &t)
{
    uint8_t c = static_cast<uint8_t>(file[i]);
    const char *control = dos_control_name(c);
    if (kind == ANSI_CONTROL && control && c != '\0' && c != '\r' && c != '\n')
        t.add(std::string("control ") + control, i, file.substr(i, 1),
              "(" + std::string(control) + ") is acted on by DOS terminals, not drawn");
    if (c == 0xFF)
        t.add("FF", i, file.substr(i, 1),
              "reaches the caller unescaped on WWIV 5's STDIO pump, and telnet clients take "
              "it as a command (IAC) and eat it");
    if (kind != ANSI_SEQUENCE)
        return;
    const std::string &seq = term.last_sequence();
    if (blinks(seq))
        t.add("blink", seq_start, seq,
              "blinks on DOS terminals (iCE colours, a bright background, are not theirs)");
    std::string why = unknown_to_dos(seq);
    std::string final = why == "not an ANSI.SYS sequence" ? seq.substr(seq.size() - 1) : "";
    if (!why.empty())
        t.add("unknown " + why + final, seq_start, seq,
              "is not known to DOS terminals (" + why + ")");
}

// Whether a control code or sequence moves the cursor (colours do not).
bool moves(ansi_kind kind, uint8_t c, const std::string &seq)
{
    if (kind == ANSI_CONTROL)
        return c == '\r' || c == '\n' || c == '\b' || c == '\t';
    return kind == ANSI_SEQUENCE && seq.back() != 'm';
}

// Whether it moves from where the cursor stands: after a character in column
// 80, DOS terminals and xterm-style ones then part by a row.
bool moves_from_wrap(ansi_kind kind, uint8_t c, const std::string &seq)
{
    bool relative = seq.size() > 2 && seq[1] == '[' &&
                    std::string("ABCDs").find(seq.back()) != std::string::npos;
    return moves(kind, c, seq) && (kind == ANSI_CONTROL || relative);
}

// The first sent bytes of art (the file, or a pipe template as rendered),
// each finding named by its byte: unit then the number.
void replay_art(const std::string &art, size_t sent, const std::string &unit, Terminal &term,
                findings &f)
{
    tally t;
    size_t seq_start = 0;
    long scroll_at = -1, corner_at = -1;
    bool in_last_column = false;  // a character was just drawn in column 80
    for (size_t i = 0; i < sent; i++) {
        uint8_t c = static_cast<uint8_t>(art[i]);
        bool corner = term.cursor_col() == TERM_COLS && term.cursor_row() == TERM_ROWS;
        bool last_column = term.cursor_col() == TERM_COLS;
        if (c == '\n')
            term.feed('\r');
        int scrolled = term.scrolled();
        ansi_kind kind = term.feed(c);
        if (c == 0x1B)
            seq_start = i;
        bool drawn = kind == ANSI_TEXT || (kind == ANSI_CONTROL && !dos_control_name(c));
        if (drawn && corner && corner_at < 0)
            corner_at = static_cast<long>(i);
        if (term.scrolled() > scrolled && scroll_at < 0)
            scroll_at = static_cast<long>(i);
        if (in_last_column && moves_from_wrap(kind, c, term.last_sequence()))
            t.add("wrap", kind == ANSI_SEQUENCE ? seq_start : i,
                  kind == ANSI_SEQUENCE ? term.last_sequence() : art.substr(i, 1),
                  "right after a character in column 80 lands a row lower on DOS terminals, "
                  "which wrap at once, than on xterm-style ones, which wrap at the next "
                  "character: write no line end after a full line");
        if (drawn)
            in_last_column = last_column && !in_last_column;
        else if (moves(kind, c, term.last_sequence()))
            in_last_column = false;
        note_byte(art, i, kind, term, seq_start, t);
    }
    t.report(f, unit);
    if (corner_at >= 0)
        f.add(unit + std::to_string(corner_at) +
              ": writes to column 80 of row 25, which scrolls the screen on DOS terminals");
    if (scroll_at >= 0)
        f.add(unit + std::to_string(scroll_at) + ": the art scrolls the screen (" +
              std::to_string(term.scrolled()) + (term.scrolled() == 1 ? " line" : " lines") +
              " in all): every figure lands off its place");
}

// The cells from first to last of a row that the art already uses (a
// character, or a colour behind a blank), as runs of columns; empty for none.
std::string used_cells(const Terminal &term, int first, int last, int row)
{
    auto blank = [&](int col) {
        term_cell c = term.cell(col, row);
        return c.ch == ' ' && c.bg == 0;
    };
    std::string used;
    for (int col = first; col <= last && col <= TERM_COLS; col++) {
        if (blank(col))
            continue;
        int end = col;
        while (end + 1 <= last && end + 1 <= TERM_COLS && !blank(end + 1))
            end++;
        used += (used.empty() ? "" : ", ") + columns(col, end);
        col = end;
    }
    return used;
}

// Cells of each figure that the art already uses.
void check_figures(const door_output &door, const Terminal &term, findings &f)
{
    for (int id = 0; id < FIG_COUNT; id++) {
        const figure_place &place = figures[id];
        int width = id == FIG_SYSOP ? static_cast<int>(door.sysop.size()) + SYSOP_SENTENCE
                                    : place.width;
        int last = place.col + width - 1;
        std::string where = figure_names[id] + std::string(" (") + columns(place.col, last) + ")";
        std::string used = used_cells(term, place.col, last, place.row);
        std::string row = "row " + std::to_string(place.row);
        if (!used.empty())
            f.add(row + ", " + used + ": the art covers cells of " + where);
        if (last > TERM_COLS)
            f.add(row + ": " + where + " runs past column 80");
    }
}

// A pipe template's pause prompt, where the door sends it: cells the art or
// a figure already uses there are overwritten.
void check_pause_place(const door_output &door, Terminal &term, findings &f)
{
    ansi_scan ahead;
    for (unsigned char c : door.overlay) {
        if (ansi_next(ahead, c) == ANSI_TEXT) {
            int col = term.cursor_col(), row = term.cursor_row();
            int last = col + figures[FIG_PAUSE].width - 1;
            std::string used = used_cells(term, col, last, row);
            if (!used.empty())
                f.add("row " + std::to_string(row) + ", " + used + ": the pause prompt (" +
                      columns(col, last) + ") is drawn over the art or a figure");
            return;
        }
        term.feed(c);
    }
}

// The colour the door prints the figures in: its first sequence over what
// the template left.
void check_figure_colour(const door_output &door, Terminal &term, findings &f)
{
    for (unsigned char c : door.overlay)
        if (term.feed(c) == ANSI_SEQUENCE)
            break;
    term_cell pen = term.pen();
    if (unreadable(pen.fg, pen.bg))
        f.add(std::string("the art ends in a colour the figures cannot be read in: ") +
              colour_names[pen.fg] + " on " + colour_names[pen.bg]);
}

// The template's SAUCE record, 0 when it has none.
const char *sauce_of(const door_output &door)
{
    const std::string &file = door.template_file;
    if (file.size() < 128 || file.compare(file.size() - 128, 7, "SAUCE00") != 0)
        return nullptr;
    return file.data() + file.size() - 128;
}

// A SAUCE record callers see, and why: the cause of what the replay of it finds.
void check_sauce_shown(const door_output &door, findings &f)
{
    const char *record = sauce_of(door);
    if (record == nullptr)
        return;
    std::string shown = "byte " + std::to_string(door.template_file.size() - 128) +
                        ": callers will see this SAUCE record: ";
    int comments = uint8_t(record[104]);
    if (door.sauce == SAUCE_NO_COMNT)
        f.add(shown + "its comment count (" + std::to_string(comments) +
              ") asks for a COMNT block of as many 64-byte lines right before it, "
              "which is not there");
    if (door.sauce == SAUCE_NO_MARK)
        f.add(shown + "no end-of-file mark (1A) stands before " +
              (comments ? "its COMNT block" : "it") + " with only NUL bytes between");
}

// What the SAUCE record asks of the terminal.
void check_sauce_flags(const door_output &door, findings &f)
{
    const char *record = sauce_of(door);
    if (record == nullptr)
        return;
    if (record[105] & 1)
        f.add("the SAUCE record asks for iCE colours: DOS terminals blink where the art "
              "has bright backgrounds");
    int width = uint8_t(record[96]) | uint8_t(record[97]) << 8;
    if (record[94] == 1 && width != 0 && width != TERM_COLS)
        f.add("the SAUCE record says the art is " + std::to_string(width) +
              " columns wide, not 80");
}

std::string code_point(unsigned u)
{
    char text[12];
    std::snprintf(text, sizeof text, "U+%04X", u);
    return text;
}

// What the door's own check finds in the template: pipe colours sent as
// text, UTF-8 with a character CP437 lacks, the time a STDIO pump takes.
void check_bytes(const door_output &door, findings &f)
{
    char code[4];
    std::snprintf(code, sizeof code, "|%02d", door.first_colour);
    if (door.colours > 0)
        f.add(std::string("WWIV pipe colours reach callers as text (") + code + " first, " +
              std::to_string(door.colours) + " in all): it names no figure by a pipe code; "
              "one such code (|@N, the alias) makes it a pipe template");
    if (door.utf8 == UTF8_OTHER)
        f.add("byte " + std::to_string(door.utf8_at) + ": saved as UTF-8, and " +
              code_point(door.utf8_char) + " is none of CP437's characters: callers' terminals "
              "read CP437 and show each character beyond ASCII as two to four others; put one "
              "of CP437's in its place, and the door sends the template as CP437");
    const long bytes_a_second = 62500;  // 16 us a byte
    if (door.sent > 10 * bytes_a_second)
        f.add(std::to_string(door.sent) + " bytes sent take " +
              std::to_string(door.sent / bytes_a_second) +
              " s through WWIV 5's STDIO pump (16 us a byte); at most 625000 take 10 s");
}

}  // namespace

std::vector<std::string> check_template(const door_output &door)
{
    findings f;
    check_sauce_shown(door, f);
    check_bytes(door, f);
    Terminal term;
    term.feed(door.clear);
    if (door.pipes) {  // the figures are where its codes stand: the codes are checked
        replay_art(door.art, door.art.size(), "byte sent ", term, f);
        check_pause_place(door, term, f);
        for (const std::string &line : check_pipe_codes(door))
            f.add(line);
    } else {
        if (door.utf8 == UTF8_CP437)  // the bytes sent are not the file's
            replay_art(door.art, door.art.size(), "byte sent ", term, f);
        else
            replay_art(door.template_file, bytes_sent(door), "byte ", term, f);
        check_figures(door, term, f);
        check_figure_colour(door, term, f);
    }
    check_sauce_flags(door, f);
    return f.lines;
}

std::vector<std::string> template_notes(const door_output &door)
{
    std::string mark = door.utf8_mark ? " with a byte-order mark" : "";
    if (door.utf8 != UTF8_CP437)
        return {};
    if (door.utf8_at < 0)
        return {"saved as UTF-8" + mark + ", all else ASCII: sent to callers without the mark"};
    return {"byte " + std::to_string(door.utf8_at) + ": saved as UTF-8" + mark + " (" +
            code_point(door.utf8_char) + "): sent to callers as CP437, which their terminals "
            "read" + (door.utf8_mark ? ", without the mark" : "")};
}
