// Writes a synthetic employee list (master.csv) and directory export (ad.csv) for timing
// staffmerge-batch. Everything comes from one fixed seed and a hand-written PRNG, so the same
// LINES always yields byte-identical files on every platform and standard library.

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr std::uint64_t kSeed = 0x5EED'2024'CAFE'F00DULL;

// Directory records that repeat an earlier logon name, in per mille.
constexpr std::uint32_t kDuplicatePerMille = 10;
// Employees whose logon name exists in the directory, in per mille.
constexpr std::uint32_t kMatchPerMille = 900;

// Large enough that the kernel sees few, big writes; small enough to stay cache-friendly.
constexpr std::size_t kChunkBytes = std::size_t{4} << 20;

// splitmix64: tiny, fast and defined bit for bit, unlike the std:: distributions whose output
// differs between standard libraries.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Multiply-shift instead of modulo: no division, and the bias is far below anything a
    // benchmark could notice.
    std::uint32_t below(std::uint32_t n) {
        return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32);
    }

    std::uint32_t between(std::uint32_t lo, std::uint32_t hi) { return lo + below(hi - lo + 1); }

    bool perMille(std::uint32_t p) { return below(1000) < p; }

    template <typename T>
    const T& pick(const std::vector<T>& v) {
        return v[below(static_cast<std::uint32_t>(v.size()))];
    }

private:
    std::uint64_t state_;
};

// The tables below are kept readable as UTF-8 in the source; the files must carry
// Windows-1252 single bytes, so each entry is converted once at start-up. Only Latin-1
// letters are accepted, which keeps every character a single byte with the same value in
// Windows-1252.
std::string toCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            const auto c2 = static_cast<unsigned char>(utf8[i + 1]);
            const unsigned cp = ((c & 0x1Fu) << 6) | (c2 & 0x3Fu);
            if ((c2 & 0xC0u) == 0x80u && cp >= 0xA0u) {
                out.push_back(static_cast<char>(cp));
                ++i;
                continue;
            }
        }
        throw std::runtime_error("table entry not representable as single bytes: " +
                                 std::string(utf8));
    }
    return out;
}

// Logon names and mail addresses are plain ASCII, as directories usually enforce.
std::string toAsciiLower(std::string_view cp1252) {
    std::string out;
    for (const char ch : cp1252) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') {
            out.push_back(static_cast<char>(c));
        } else if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c == 0xE4 || c == 0xC4) {
            out += "ae";
        } else if (c == 0xF6 || c == 0xD6) {
            out += "oe";
        } else if (c == 0xFC || c == 0xDC) {
            out += "ue";
        } else if (c == 0xDF) {
            out += "ss";
        } else if (c == 0xE9 || c == 0xC9) {
            out.push_back('e');
        }
    }
    return out;
}

std::vector<std::string> convertAll(std::initializer_list<std::string_view> utf8) {
    std::vector<std::string> out;
    out.reserve(utf8.size());
    for (const auto s : utf8) {
        out.push_back(toCp1252(s));
    }
    return out;
}

struct GivenName {
    std::string text;
    std::string ascii;
    bool female;
};

struct Surname {
    std::string text;
    std::string ascii;
};

struct City {
    std::string name;
    unsigned postalPrefix;  // first two digits
    std::string_view areaCode;
};

struct Tables {
    std::vector<GivenName> given;
    std::vector<Surname> surnames;
    std::vector<std::string> companies;
    std::vector<City> cities;
    std::vector<std::string> streets;
    std::vector<std::string> departments;
    std::vector<std::string> titlesMale;
    std::vector<std::string> titlesFemale;
    std::string dutyPrefix;
    std::vector<std::string> duties;
    std::vector<std::string> remarks;
    std::vector<std::string_view> mobilePrefixes;
};

Tables buildTables() {
    Tables t;
    for (const auto s :
         {"Hans",       "Jürgen",    "Jörg",     "Björn",    "Sören",     "Günter",     "Uwe",
          "Klaus",      "Peter",     "Michael",  "Thomas",   "Andreas",   "Stefan",     "Frank",
          "Markus",     "Christian", "Matthias", "Martin",   "Alexander", "Sebastian",  "Tobias",
          "Florian",    "Jan",       "Lukas",    "Jonas",    "Felix",     "Maximilian", "Paul",
          "Leon",       "Tim",       "Dieter",   "Wolfgang", "Horst",     "Bernd",      "Rüdiger",
          "Dominik",    "Timo",      "Kai",      "Holger",   "Ralf",      "Sven",       "Oliver",
          "Torsten",    "Volker",    "Heinz",    "Manfred",  "Werner",    "Helmut",     "Gerhard",
          "Karl-Heinz", "Jens",      "Nils",     "Lars",     "Malte",     "Detlef",     "Götz",
          "Özkan",      "Ümit",      "René",     "Jörn"}) {
        auto text = toCp1252(s);
        auto ascii = toAsciiLower(text);
        t.given.push_back({std::move(text), std::move(ascii), false});
    }
    for (const auto s :
         {"Anna",    "Änne",     "Bärbel",  "Käthe",    "Sabine",    "Petra",    "Monika",
          "Claudia", "Andrea",   "Susanne", "Stefanie", "Nicole",    "Julia",    "Katharina",
          "Laura",   "Lena",     "Lea",     "Sarah",    "Hannah",    "Sophie",   "Marie",
          "Emma",    "Mia",      "Jana",    "Katrin",   "Anja",      "Birgit",   "Ute",
          "Heike",   "Gabriele", "Ursula",  "Renate",   "Karin",     "Brigitte", "Doris",
          "Jutta",   "Silke",    "Simone",  "Tanja",    "Melanie",   "Kerstin",  "Christiane",
          "Dörte",   "Maren",    "Frauke",  "Wiebke",   "Ilse",      "Gudrun",   "Elfriede",
          "Hülya",   "Özlem",    "Jülide",  "Gülsen",   "Rosemarie", "Jördis",   "Gisela"}) {
        auto text = toCp1252(s);
        auto ascii = toAsciiLower(text);
        t.given.push_back({std::move(text), std::move(ascii), true});
    }
    for (const auto s : {"Müller",
                         "Schmidt",
                         "Schneider",
                         "Fischer",
                         "Weber",
                         "Meyer",
                         "Wagner",
                         "Becker",
                         "Schulz",
                         "Hoffmann",
                         "Schäfer",
                         "Koch",
                         "Bauer",
                         "Richter",
                         "Klein",
                         "Wolf",
                         "Schröder",
                         "Neumann",
                         "Schwarz",
                         "Zimmermann",
                         "Braun",
                         "Krüger",
                         "Hofmann",
                         "Hartmann",
                         "Lange",
                         "Schmitt",
                         "Werner",
                         "Schmitz",
                         "Krause",
                         "Meier",
                         "Lehmann",
                         "Schmid",
                         "Schulze",
                         "Maier",
                         "Köhler",
                         "Herrmann",
                         "König",
                         "Walter",
                         "Mayer",
                         "Huber",
                         "Kaiser",
                         "Fuchs",
                         "Peters",
                         "Lang",
                         "Scholz",
                         "Möller",
                         "Weiß",
                         "Jung",
                         "Hahn",
                         "Schubert",
                         "Vogel",
                         "Friedrich",
                         "Keller",
                         "Günther",
                         "Frank",
                         "Berger",
                         "Winkler",
                         "Roth",
                         "Beck",
                         "Lorenz",
                         "Baumann",
                         "Franke",
                         "Albrecht",
                         "Schuster",
                         "Simon",
                         "Ludwig",
                         "Böhm",
                         "Winter",
                         "Kraus",
                         "Martin",
                         "Schumacher",
                         "Krämer",
                         "Vogt",
                         "Stein",
                         "Jäger",
                         "Otto",
                         "Sommer",
                         "Groß",
                         "Seidel",
                         "Heinrich",
                         "Brandt",
                         "Haas",
                         "Schreiber",
                         "Graf",
                         "Schulte",
                         "Dietrich",
                         "Ziegler",
                         "Kuhn",
                         "Kühn",
                         "Pohl",
                         "Engel",
                         "Horn",
                         "Busch",
                         "Bergmann",
                         "Thomas",
                         "Voigt",
                         "Sauer",
                         "Arnold",
                         "Wolff",
                         "Pfeiffer",
                         "Strauß",
                         "Fuß",
                         "Ölschläger",
                         "Özdemir",
                         "Öztürk",
                         "Übelacker",
                         "Müller-Lüdenscheidt",
                         "Großkopf",
                         "Weißmüller",
                         "Süß",
                         "Gößmann",
                         "Nußbaum",
                         "Löffler",
                         "Drößler",
                         "Jährling",
                         "Dürr",
                         "Häußler",
                         "Schönfeld",
                         "Brückner"}) {
        auto text = toCp1252(s);
        auto ascii = toAsciiLower(text);
        t.surnames.push_back({std::move(text), std::move(ascii)});
    }

    // The quoted company with a semicolon inside is what makes a naive split go wrong.
    t.companies =
        convertAll({"Nordlicht Logistik GmbH", "Schäfer & Co. KG", "\"Meier; Söhne GmbH\"",
                    "Müller Bürotechnik AG", "Süddeutsche Präzisionswerke GmbH",
                    "Weber Maschinenbau GmbH & Co. KG", "Köhler Großhandel e.K."});

    const struct {
        std::string_view name;
        unsigned postal;
        std::string_view area;
    } cities[] = {
        {"München", 80, "89"},    {"Köln", 50, "221"},      {"Düsseldorf", 40, "211"},
        {"Nürnberg", 90, "911"},  {"Würzburg", 97, "931"},  {"Göttingen", 37, "551"},
        {"Lübeck", 23, "451"},    {"Osnabrück", 49, "541"}, {"Saarbrücken", 66, "681"},
        {"Tübingen", 72, "7071"}, {"Fürth", 90, "911"},     {"Mönchengladbach", 41, "2161"},
        {"Hamburg", 20, "40"},    {"Berlin", 10, "30"},     {"Frankfurt am Main", 60, "69"},
        {"Stuttgart", 70, "711"}, {"Essen", 45, "201"},     {"Lüneburg", 21, "4131"},
    };
    for (const auto& c : cities) {
        t.cities.push_back({toCp1252(c.name), c.postal, c.area});
    }

    t.streets = convertAll({"Hauptstraße",
                            "Bahnhofstraße",
                            "Königsallee",
                            "Äußere Bayreuther Straße",
                            "Überseering",
                            "Schloßstraße",
                            "Mühlenweg",
                            "Gartenstraße",
                            "Lindenstraße",
                            "Industriestraße",
                            "Friedrich-Ebert-Straße",
                            "Große Bleichen",
                            "Münsterplatz",
                            "Am Ölbach",
                            "Fürstenwall",
                            "Lößnitzgrund",
                            "Kösliner Weg",
                            "Carl-Zeiss-Ring",
                            "Im Gewerbegebiet Süd",
                            "Rüdesheimer Straße"});

    // Commas would have to be escaped inside the manager DN, so departments avoid them.
    t.departments =
        convertAll({"Vertrieb", "Einkauf", "Buchhaltung", "Personalabteilung", "Geschäftsführung",
                    "Qualitätssicherung", "Forschung und Entwicklung", "Logistik", "IT-Betrieb",
                    "Öffentlichkeitsarbeit", "Kundendienst", "Controlling", "Rechtsabteilung",
                    "Produktion", "Lager", "Marketing", "Außendienst", "Technischer Einkauf"});

    t.titlesMale = convertAll(
        {"Sachbearbeiter", "Teamleiter", "Abteilungsleiter", "Referent", "Projektleiter",
         "Systemadministrator", "Softwareentwickler", "Außendienstmitarbeiter", "Buchhalter",
         "Kaufmännischer Angestellter", "Lagerist", "Assistent der Geschäftsführung", "Werkstudent",
         "Qualitätsprüfer", "Leiter Rechnungswesen", "Servicetechniker"});
    t.titlesFemale =
        convertAll({"Sachbearbeiterin", "Teamleiterin", "Abteilungsleiterin", "Referentin",
                    "Projektleiterin", "Systemadministratorin", "Softwareentwicklerin",
                    "Außendienstmitarbeiterin", "Buchhalterin", "Kaufmännische Angestellte",
                    "Lageristin", "Assistentin der Geschäftsführung", "Werkstudentin",
                    "Qualitätsprüferin", "Leiterin Rechnungswesen", "Servicetechnikerin"});

    // No semicolons here: descriptions are written unquoted.
    t.dutyPrefix = toCp1252("Zuständig für ");
    t.duties = convertAll(
        {"Kundenbetreuung Region Süd", "Lieferantenbewertung und Rahmenverträge",
         "Reisekostenabrechnung", "Gehaltsabrechnung und Zeitwirtschaft", "Wareneingangsprüfung",
         "Netzwerk und Telefonanlage", "Messeplanung und Pressearbeit",
         "Großkunden im Außendienst Nord", "Jahresabschluss und Steuerfragen",
         "Schulungen für neue Mitarbeiter", "Prüfmittelüberwachung", "Versandabwicklung Übersee",
         "Mahnwesen und Forderungsmanagement", "Arbeitssicherheit und Gefährdungsbeurteilung",
         "Stammdatenpflege im Warenwirtschaftssystem", "Betreuung der Auszubildenden"});
    t.remarks =
        convertAll({"Vertretung durch die Teamleitung", "telefonisch erreichbar Mo-Fr 8-16 Uhr",
                    "Teilzeit, vormittags erreichbar", "Homeoffice dienstags und donnerstags",
                    "Ersthelfer im Gebäude", "Brandschutzhelfer für das Erdgeschoß",
                    "Ansprechpartner für die Schlüsselausgabe", "Zugang zum Außenlager Süd",
                    "Elternzeit bis Jahresende", "Betriebsrat, Sprechstunde Do"});

    t.mobilePrefixes = {"151", "152", "157", "160", "162", "170", "171",
                        "172", "173", "175", "176", "177", "178", "179"};

    // A repeated ASCII form would silently produce colliding logon names.
    std::unordered_set<std::string> seen;
    for (const auto& g : t.given) {
        if (g.ascii.empty() || !seen.insert("g:" + g.ascii).second) {
            throw std::runtime_error("given name table has a duplicate: " + g.ascii);
        }
    }
    for (const auto& s : t.surnames) {
        if (s.ascii.empty() || !seen.insert("s:" + s.ascii).second) {
            throw std::runtime_error("surname table has a duplicate: " + s.ascii);
        }
    }
    return t;
}

struct Person {
    std::uint16_t given;
    std::uint16_t surname;
    std::uint8_t company;
    std::uint32_t logonSuffix;
    std::uint32_t mailSuffix;
};

void appendNumber(std::string& out, std::uint64_t value) {
    std::array<char, 24> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    out.append(buf.data(), res.ptr);
}

void appendPadded(std::string& out, std::uint32_t value, std::size_t width) {
    std::array<char, 16> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    const auto len = static_cast<std::size_t>(res.ptr - buf.data());
    if (len < width) {
        out.append(width - len, '0');
    }
    out.append(buf.data(), len);
}

// Numbered only from the second holder on, the way administrators usually resolve clashes.
void appendSuffix(std::string& out, std::uint32_t suffix) {
    if (suffix > 0) {
        appendNumber(out, suffix + 1);
    }
}

class OutFile {
public:
    explicit OutFile(std::filesystem::path path) : path_(std::move(path)) {
        file_ = std::fopen(path_.c_str(), "wb");
        if (file_ == nullptr) {
            fail("cannot open for writing");
        }
        // Our own chunking already batches the writes; a second stdio copy would only cost.
        std::setvbuf(file_, nullptr, _IONBF, 0);
        buf_.reserve(kChunkBytes + 4096);
    }

    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    ~OutFile() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }

    std::string& buffer() { return buf_; }

    void endLine() {
        buf_ += "\r\n";
        if (buf_.size() >= kChunkBytes) {
            flush();
        }
    }

    void close() {
        flush();
        std::FILE* f = file_;
        file_ = nullptr;
        if (std::fclose(f) != 0) {
            fail("cannot close");
        }
    }

private:
    void flush() {
        if (!buf_.empty() && std::fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size()) {
            fail("write failed");
        }
        buf_.clear();
    }

    [[noreturn]] void fail(const char* what) const {
        const int err = errno;
        throw std::runtime_error(std::string(what) + ": " + path_.string() + ": " +
                                 std::strerror(err));
    }

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::string buf_;
};

struct Generator {
    const Tables& t;
    std::vector<Person> persons;

    const GivenName& given(const Person& p) const { return t.given[p.given]; }
    const Surname& surname(const Person& p) const { return t.surnames[p.surname]; }

    void appendLogon(std::string& out, const Person& p) const {
        out.push_back(given(p).ascii.front());
        out += surname(p).ascii;
        appendSuffix(out, p.logonSuffix);
    }

    void writeEmployee(OutFile& f, const Person& p) const {
        auto& out = f.buffer();
        out += t.companies[p.company];
        out.push_back(';');
        out += given(p).text;
        out.push_back(' ');
        out += surname(p).text;
        out.push_back(';');
        appendLogon(out, p);
        f.endLine();
    }

    // A repeated logon gets fresh attributes from its own stream position, as a stale second
    // account would.
    void writeDirectoryEntry(OutFile& f, const Person& p, std::uint32_t managerId, Rng& rng) const {
        const auto& g = given(p);
        const auto& s = surname(p);
        auto& out = f.buffer();

        out.push_back('"');
        out += s.text;
        out += ", ";
        out += g.text;
        out += "\";";

        appendLogon(out, p);
        out.push_back(';');
        out += g.text;
        out.push_back(';');
        out += s.text;
        out.push_back(';');

        if (!rng.perMille(100)) {
            out += "Geb. ";
            out.push_back(static_cast<char>('A' + rng.below(6)));
            out += ", Raum ";
            appendNumber(out, rng.below(5));
            out.push_back('.');
            appendPadded(out, rng.between(1, 40), 2);
        }
        out.push_back(';');

        const auto& city = rng.pick(t.cities);
        out += rng.pick(t.streets);
        out.push_back(' ');
        appendNumber(out, rng.between(1, 180));
        if (rng.perMille(80)) {
            out.push_back(static_cast<char>('a' + rng.below(4)));
        }
        out.push_back(';');
        out += city.name;
        out.push_back(';');
        appendPadded(out, city.postalPrefix, 2);
        appendPadded(out, rng.below(1000), 3);
        out.push_back(';');

        out += t.dutyPrefix;
        out += rng.pick(t.duties);
        out += ", ";
        out += rng.pick(t.remarks);
        out.push_back(';');

        const auto dept = rng.below(static_cast<std::uint32_t>(t.departments.size()));
        out += t.departments[dept];
        out.push_back(';');
        out += rng.pick(g.female ? t.titlesFemale : t.titlesMale);
        out.push_back(';');

        if (managerId != kNoManager) {
            const Person& m = persons[managerId];
            out += "\"CN=";
            out += surname(m).text;
            out += "\\, ";
            out += given(m).text;
            out += ",OU=";
            out += t.departments[dept];
            out += ",OU=Benutzer,OU=";
            out += city.name;
            out += ",DC=firma,DC=local\"";
        }
        out.push_back(';');

        if (!rng.perMille(50)) {
            out += "+49 ";
            out += city.areaCode;
            out.push_back(' ');
            appendNumber(out, rng.between(100000, 999999));
            out.push_back('-');
            appendNumber(out, rng.between(100, 899));
        }
        out.push_back(';');

        if (!rng.perMille(350)) {
            out += "+49 ";
            out += rng.pick(t.mobilePrefixes);
            out.push_back(' ');
            appendNumber(out, rng.between(1000000, 9999999));
        }
        out.push_back(';');

        out += g.ascii;
        out.push_back('.');
        out += s.ascii;
        appendSuffix(out, p.mailSuffix);
        out += "@firma.de";
        f.endLine();
    }

    static constexpr std::uint32_t kNoManager = UINT32_MAX;
};

std::uint32_t parseLines(const char* text) {
    const std::string_view sv(text);
    std::uint64_t value = 0;
    const auto res = std::from_chars(sv.data(), sv.data() + sv.size(), value);
    // Person ids are 32-bit; a hard cap keeps them far from overflowing.
    if (res.ec != std::errc{} || res.ptr != sv.data() + sv.size() || value < 1 ||
        value > 100'000'000) {
        throw std::runtime_error(std::string("LINES must be a number from 1 to 100000000: ") +
                                 text);
    }
    return static_cast<std::uint32_t>(value);
}

void run(std::uint32_t lines, const std::filesystem::path& outDir) {
    const Tables t = buildTables();
    const std::uint32_t records = lines - 1;

    // Directory order first: each record is a new person or, rarely, repeats an earlier one.
    Rng planRng(kSeed);
    std::vector<std::uint32_t> directory;
    directory.reserve(records);
    std::uint32_t distinct = 0;
    for (std::uint32_t i = 0; i < records; ++i) {
        if (distinct > 0 && planRng.perMille(kDuplicatePerMille)) {
            directory.push_back(planRng.below(distinct));
        } else {
            directory.push_back(distinct++);
        }
    }

    const auto wantedMatches =
        static_cast<std::uint32_t>((std::uint64_t{records} * kMatchPerMille + 500) / 1000);
    const std::uint32_t matches = std::min(wantedMatches, distinct);
    const std::uint32_t outsiders = records - matches;

    // Outsiders get ids after all directory persons, and their suffixes continue the same
    // counters, so their logon names are guaranteed absent from the directory.
    Rng personRng(kSeed ^ 0x0123456789ABCDEFULL);
    const auto nGiven = static_cast<std::uint32_t>(t.given.size());
    const auto nSurnames = static_cast<std::uint32_t>(t.surnames.size());
    const auto nCompanies = static_cast<std::uint32_t>(t.companies.size());
    std::vector<std::uint32_t> logonCount(26u * nSurnames, 0);
    std::vector<std::uint32_t> mailCount(std::size_t{nGiven} * nSurnames, 0);
    Generator gen{t, {}};
    gen.persons.reserve(std::size_t{distinct} + outsiders);
    for (std::uint32_t id = 0; id < distinct + outsiders; ++id) {
        const auto gi = personRng.below(nGiven);
        const auto si = personRng.below(nSurnames);
        const auto initial = static_cast<std::uint32_t>(t.given[gi].ascii.front() - 'a');
        gen.persons.push_back({static_cast<std::uint16_t>(gi), static_cast<std::uint16_t>(si),
                               static_cast<std::uint8_t>(personRng.below(nCompanies)),
                               logonCount[initial * nSurnames + si]++,
                               mailCount[std::size_t{gi} * nSurnames + si]++});
    }

    // Own Fisher-Yates, since std::shuffle's result depends on the standard library.
    Rng shuffleRng(kSeed ^ 0xFEDCBA9876543210ULL);
    std::vector<std::uint32_t> employees(distinct);
    for (std::uint32_t i = 0; i < distinct; ++i) {
        employees[i] = i;
    }
    for (std::uint32_t i = 0; i < matches; ++i) {
        const auto j = i + shuffleRng.below(distinct - i);
        std::swap(employees[i], employees[j]);
    }
    employees.resize(matches);
    for (std::uint32_t i = 0; i < outsiders; ++i) {
        employees.push_back(distinct + i);
    }
    for (std::uint32_t i = records; i > 1; --i) {
        const auto j = shuffleRng.below(i);
        std::swap(employees[i - 1], employees[j]);
    }

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        throw std::runtime_error("cannot create " + outDir.string() + ": " + ec.message());
    }

    {
        OutFile master(outDir / "master.csv");
        master.buffer() += "Firma;Name;Anmeldename";
        master.endLine();
        for (const auto id : employees) {
            gen.writeEmployee(master, gen.persons[id]);
        }
        master.close();
    }

    {
        OutFile ad(outDir / "ad.csv");
        ad.buffer() +=
            "DisplayName;SamAccountName;GivenName;Surname;Office;StreetAddress;City;PostalCode;"
            "Description;Department;Title;Manager;TelephoneNumber;Mobile;PrimarySmtpAddress";
        ad.endLine();
        Rng attrRng(kSeed ^ 0x5A5A5A5A5A5A5A5AULL);
        for (std::uint32_t i = 0; i < records; ++i) {
            // Managers are people already listed; the first entry and a few others have none.
            std::uint32_t manager = Generator::kNoManager;
            if (i > 0 && !attrRng.perMille(20)) {
                manager = directory[attrRng.below(i)];
            }
            gen.writeDirectoryEntry(ad, gen.persons[directory[i]], manager, attrRng);
        }
        ad.close();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LINES OUTDIR\n", argc > 0 ? argv[0] : "bench_generate");
        return 2;
    }
    try {
        run(parseLines(argv[1]), argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_generate: %s\n", e.what());
        return 1;
    }
    return 0;
}
