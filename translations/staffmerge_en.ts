<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Batch</name>
    <message>
        <source>einen Blattnamen</source>
        <translation>a sheet name</translation>
    </message>
    <message>
        <source>Aufruf: %1 [OPTION]... MASTER AD ZIEL</source>
        <translation>Usage: %1 [OPTION]... MASTER AD ZIEL</translation>
    </message>
    <message>
        <source>„%1 --help“ gibt weitere Informationen.</source>
        <translation>Try &apos;%1 --help&apos; for more information.</translation>
    </message>
    <message>
        <source>Standardausgabe nicht beschreibbar</source>
        <translation>Standard output not writable</translation>
    </message>
    <message>
        <source>Option %1 verlangt %2</source>
        <translation>option %1 requires %2</translation>
    </message>
    <message>
        <source>einen Dateinamen</source>
        <translation>a file name</translation>
    </message>
    <message>
        <source>Option %1 verlangt ROLLE=NAME</source>
        <translation>option %1 requires ROLE=NAME</translation>
    </message>
    <message>
        <source>unbekannte Rolle %1 für %2: eine von %3</source>
        <translation>unknown role %1 for %2: one of %3</translation>
    </message>
    <message>
        <source>Option %1 erlaubt kein Argument</source>
        <translation>option %1 doesn&apos;t allow an argument</translation>
    </message>
    <message>
        <source>Option %1 erlaubt keine weiteren Argumente</source>
        <translation>option %1 takes no other arguments</translation>
    </message>
    <message>
        <source>WIE</source>
        <translation>WHEN</translation>
    </message>
    <message>
        <source>ROLLE=NAME</source>
        <translation>ROLE=NAME</translation>
    </message>
    <message>
        <source>unbekannte Option %1</source>
        <translation>unrecognized option %1</translation>
    </message>
    <message>
        <source>fehlende Dateien MASTER AD ZIEL</source>
        <translation>missing files MASTER AD ZIEL</translation>
    </message>
    <message>
        <source>fehlende Datei nach %1</source>
        <translation>missing file after %1</translation>
    </message>
    <message>
        <source>überzähliger Operand %1</source>
        <translation>extra operand %1</translation>
    </message>
    <message>
        <source>Option %1 nennt eine Spalte, doch &apos;--columns=positions&apos; nimmt keine nach Namen</source>
        <translation>option %1 names a column, but &apos;--columns=positions&apos; takes none by name</translation>
    </message>
    <message>
        <source>MASTER und AD sind beide &apos;-&apos;: nur eine kann von der Standardeingabe gelesen werden</source>
        <translation>MASTER and AD are both &apos;-&apos;: only one can be read from standard input</translation>
    </message>
    <message>
        <source>%1 und %2 sind beide &apos;-&apos;: nur eine kann auf die Standardausgabe geschrieben werden</source>
        <translation>%1 and %2 are both &apos;-&apos;: only one can be written to standard output</translation>
    </message>
    <message>
        <source>ungültiges Datum %1 für &apos;--as-of&apos;: erwartet JJJJ-MM-TT</source>
        <translation>invalid date %1 for &apos;--as-of&apos;: expected YYYY-MM-DD</translation>
    </message>
    <message>
        <source>ein Datum</source>
        <translation>a date</translation>
    </message>
    <message>
        <source>
Führt eine Mitarbeiterliste mit dem Benutzerexport des Verzeichnisses zu einer
Mitarbeiterdatei zusammen.

  MASTER  die Mitarbeiterliste: Firma;Name;Anmeldename, ein Mitarbeiter je
          Zeile, die erste Zeile eine Kopfzeile
  AD      der Benutzerexport des Verzeichnisses: fünfzehn Felder je Zeile, der
          Anmeldename an zweiter, Abteilung, Stellenbezeichnung, Vorgesetzter,
          Telefon, Mobiltelefon und SMTP-Adresse an letzter Stelle; die erste
          Zeile eine Kopfzeile
  ZIEL    die zu schreibende zusammengeführte Datei: angelegt, oder ersetzt,
          wenn es sie gibt, doch nie MASTER oder AD

Der obige Aufbau, der feste Aufbau, getrennt an &apos;;&apos;, gilt ohne Weiteres und in
jedem Zweifel. Exporte anderer Werkzeuge werden nur dann nach Spaltennamen
gelesen, wenn die Kopfzeile Spalten klar an anderer Stelle nennt: den
Anmeldenamen abseits seines Platzes (und keinen Anmeldenamen an ihm) oder eine
andere Spalte, die die Zusammenführung nutzt, abseits ihres Platzes neben einem
Anmeldenamen (PowerShells SamAccountName, Department, Title, ...; LDAPs
sAMAccountName oder uid, ..., telephoneNumber, mobile, mail; Oktas
profile.login, ...; und weitere, verglichen ohne Groß- und Kleinschreibung,
Leerzeichen, &apos;-&apos;, &apos;_&apos; und ein vorangestelltes &quot;profile.&quot;). Ein Name an seinem
Platz behält seine Spalte. Der Anmeldename für die Anmeldung
(userPrincipalName) gilt als Anmeldename nur in einer Datei, die aus anderen
Gründen nach Namen gelesen wird. Eine nach Namen gelesene Mitarbeiterliste gibt
die Spalten, die sie keiner Rolle zuordnet, den Rollen, die sie nicht nennt. Was
so genommen wurde, und jede fehlende oder doppelt genannte Spalte, steht vor
&quot;Fertig&quot;. Eine Kopfzeile ohne &apos;;&apos; außerhalb von Anführungszeichen, die an einem
Tabulator oder &apos;,&apos; getrennt den Anmeldenamen nennt, wird daran getrennt, und
eine erste Zeile &quot;#TYPE ...&quot; über einer solchen Kopfzeile wird übersprungen;
jede andere erste Zeile, auch eine Titelzeile, ist die Kopfzeile. Eine nach
Namen oder an Tabulator oder &apos;,&apos; getrennte Datei wird gelesen, wie CSV
geschrieben wird: ein Feld in Anführungszeichen reicht bis zu seinem
schließenden, &quot;&quot; darin ist ein &quot;, ein Zeilenumbruch darin gehört zum Wert;
ein Anführungszeichen, das kein Feld schließt, gilt als Zeichen des Felds.
Eine Datei im festen Aufbau wird wie immer Zeile für Zeile getrennt.

MASTER und AD dürfen auch Arbeitsmappen (.xlsx) sein, erkannt am Inhalt, nicht
am Namen: gelesen wird ihr erstes sichtbares Blatt, jede Zelle, wie Excel sie
zeigt (Datumswerte als JJJJ-MM-TT), nach denselben Regeln; die erste Zeile mit
einem Wert ist die Kopfzeile, eine Zelle bleibt ein Feld, was sie auch enthält.
Ist die andere Datei eine CSV-Datei, die kein UTF-8 ist, wird sie als
Windows-1252 gelesen und in UTF-8 umgewandelt; ZIEL wird dann, wie bei zwei
Arbeitsmappen, in UTF-8 mit Byte-Order-Mark geschrieben. Eine .xls-, eine .ods-
und eine verschlüsselte Datei werden abgelehnt, mit 1.

Jeder Mitarbeiter, dessen Anmeldenamen der Export hat, erhält eine Zeile: Firma,
Name, Anmeldename und die sechs Kontaktfelder des ersten Eintrags des Exports
mit diesem Namen. Gibt &quot;Fertig&quot; aus und endet mit 0, wenn alles getan ist; bei
einem Fehler nennt es die Datei, endet mit 1 und schreibt nichts, wenn das Lesen
scheiterte. Falsche Argumente enden mit 2. Führt es niemanden zusammen, sagt vor
&quot;Fertig&quot; eine Zeile den wahrscheinlichsten Grund und die Option, die hilft.

MASTER oder AD als &apos;-&apos; wird von der Standardeingabe gelesen, ZIEL als &apos;-&apos; auf
die Standardausgabe geschrieben, ein Bericht ebenso, wenn ZIEL nicht &apos;-&apos; ist.
Die Standardausgabe enthält dann nur die Bytes dieser Datei: &quot;Fertig&quot; und alles
andere Ausgegebene gehen auf die Standardfehlerausgabe. Meldungen nennen
Standardein- und -ausgabe &apos;-&apos;; die Regeln einer Datei gelten ebenso.

Optionen, vor den Dateien (&quot;--&quot; beendet sie):
  --unmatched=DATEI  die Mitarbeiter schreiben, die ZIEL auslässt, da kein
                     Eintrag des Exports ihren Anmeldenamen hat: die Zeile
                     Firma;Name;Logon;Hinweis, dann die drei Felder jedes von
                     ihnen und ein Hinweis, leer, wenn es keinen gibt: der erste
                     Eintrag des Exports, dessen Anmeldename bis auf Groß- und
                     Kleinschreibung, eine Domain (DOMAIN\user) oder die
                     Anmeldeform (user@domain) gleich ist, seine Zeile und was
                     abweicht. Ein Hinweis ist nie eine Übereinstimmung.
  --unclaimed=DATEI  die Einträge des Exports schreiben, mit denen kein
                     Mitarbeiter zusammengeführt wurde: seine Kopfzeile, dann
                     die fünfzehn Felder jedes solchen Eintrags, und ob sein
                     Konto aktiv oder deaktiviert ist und wann es sich zuletzt
                     angemeldet hat, wo ein nach Namen gelesener Export es sagt
  --leavers=DATEI    die Mitarbeiter schreiben, die ausgetreten sind und mit
                     einem Konto zusammengeführt wurden, das der Export aktiv
                     nennt: die Zeile
                     Firma;Name;Logon;Austrittsdatum;Konto;Letzte Anmeldung,
                     dann ihre drei Felder, das Austrittsdatum als ISO-Datum
                     (leer, wenn nur der Status es sagt), aktiv und die letzte
                     Anmeldung. Ausgetreten ist, wessen Austrittsdatum (Spalte
                     Austrittsdatum, Exit Date, ...) vor dem Stichtag liegt oder
                     wessen Status (Spalte Status, ...) ausgetreten, inaktiv,
                     gekündigt, ehemalig, terminated, inactive, left, separated,
                     former, resigned oder retired lautet; Daten wie 05/01/2024
                     nach dem, was die Spalte zeigt, sonst keines aus ihr
  --as-of=DATUM      der Stichtag, JJJJ-MM-TT; ohne sie heute
  --all-left         alle Mitarbeiter der Liste sind ausgetreten, wie in einer
                     Liste der Ausgetretenen
  --summary          vor &quot;Fertig&quot; ausgeben, wie viele Mitarbeiter es gibt, wie
                     viele zusammengeführt und ausgelassen wurden (und wie viele
                     von diesen einen Hinweis haben), wie viele Einträge niemand
                     beansprucht und wie viele einem früheren Eintrag desselben
                     Anmeldenamens unterlagen; und, wo die Liste ein
                     Austrittsdatum oder einen Status nennt oder --all-left
                     gilt, wie viele Ausgetretene ein aktives Konto haben
  --ignore-case      Anmeldenamen zusammenführen, die sich nur in Groß- und
                     Kleinschreibung unterscheiden (ASCII-Buchstaben, und andere
                     in UTF-8 oder sonst Windows-1252), wie das Verzeichnis sie
                     vergleicht; ohne sie müssen sie Byte für Byte gleich sein
  --columns=WIE      wo die Spalten gefunden werden: auto (wie oben), names
                     (immer nach Namen) oder positions (nie; immer an &apos;;&apos;
                     getrennt, die erste Zeile die Kopfzeile)
  --match=SCHLÜSSEL  worüber verknüpft wird: logon (der Anmeldename),
                     employee-id (die Personalnummer) oder mail (die
                     E-Mail-Adresse, ohne Groß- und Kleinschreibung); ohne
                     sie der Anmeldename, wo die Mitarbeiterliste einen hat,
                     sonst die Personalnummer, sonst die Adresse, wo beide
                     Dateien sie nennen. Hat die Liste keinen Anmeldenamen,
                     nimmt ZIEL den des Verzeichniseintrags
  --master-column=ROLLE=NAME, --ad-column=ROLLE=NAME
                     ROLLE aus der Spalte nehmen, die die Kopfzeile NAME nennt,
                     und diese Datei nach Namen lesen; ROLLE für MASTER: logon,
                     company, name, die Teile eines Namens: givenname,
                     middlename, surname, und employee-id, mail, exitdate,
                     status; für AD: logon, department, title, manager,
                     telephone, mobile, mail, und nur angezeigt: displayname,
                     enabled, employee-id, lastsignin. Ein NAME, den die
                     Kopfzeile nicht hat, endet mit 2.
  --master-sheet=BLATT, --ad-sheet=BLATT
                     aus der Arbeitsmappe das Blatt BLATT lesen (gleich
                     geschrieben, sonst ohne Groß- und Kleinschreibung) statt
                     des ersten sichtbaren; ein Blatt, das sie nicht hat, und
                     eine Datei, die keine Arbeitsmappe ist, enden mit 2
  -h, --help         diese Hilfe zeigen und beenden
      --version      die Version zeigen und beenden
ZIEL ist nie dieselbe Datei wie MASTER oder AD; ein Bericht wird nach ZIEL
geschrieben und nie in dieselbe Datei wie MASTER, AD, ZIEL oder ein anderer
Bericht: ein solcher Name, auch ein anderer Weg zu jener Datei, endet mit 2,
bevor etwas gelesen wird; ein Name, der erst beim Öffnen des Berichts dorthin
führt (eine Verknüpfung), endet mit 1, und jene Datei bleibt erhalten.

Bash ergänzt die Optionen, die Werte von --columns und die Rollen von
--master-column und --ad-column, wo die Ergänzung des Pakets installiert ist.

Die Sprache folgt LANGUAGE, LC_ALL, LC_MESSAGES und LANG (unter Windows der
Anzeigesprache des Benutzers): Englisch für jede Sprache außer Deutsch; Deutsch
im Gebietsschema C oder POSIX oder wenn keines gesetzt ist.
</source>
        <translation>
Merges an employee list with the directory&apos;s user export into one employee file.

  MASTER  the employee list: company;name;logon name, one employee a line,
          the first line a header
  AD      the directory&apos;s user export: fifteen fields a line, the logon name
          second, department, job title, manager, telephone, mobile and SMTP
          address last; the first line a header
  ZIEL    the merged file to write: created, or replaced when it exists, but
          never MASTER or AD

The layout above, the fixed layout, cut at &apos;;&apos;, is the default and wins every
doubt. Exports of other tools are read by their column names only when the
header plainly names columns elsewhere: the logon name off its place (and no
logon name at it), or another column the merge uses off its place beside a
logon name (PowerShell&apos;s SamAccountName, Department, Title, ...; LDAP&apos;s
sAMAccountName or uid, ..., telephoneNumber, mobile, mail; Okta&apos;s
profile.login, ...; and more, compared without case, blanks, &apos;-&apos;, &apos;_&apos; and a
leading &quot;profile.&quot;). A name at its place keeps its column. The
sign-in name (userPrincipalName) stands for the logon name only in a file read
by name for other reasons. An employee list read by name gives the columns it
names no role to the roles it leaves unnamed. What was taken so, and each column
lacking or named twice, is said before &quot;Fertig&quot;. A header without &apos;;&apos; outside
quotes that, cut at a tab or &apos;,&apos;, names the logon name is separated by that,
and a first line &quot;#TYPE ...&quot; above such a header is skipped; any other first
line, a title line too, is the header row. A file read by name, or separated by
a tab or &apos;,&apos;, is read as CSV is written: a field in quotes runs to its closing
quote, &quot;&quot; inside it is one &quot;, a line break inside it is part of the value; a
quote that closes no field is a character of its field. A file in the fixed
layout is cut line by line, as always.

MASTER and AD may also be workbooks (.xlsx), recognised by their content, not
their name: their first visible sheet is read, each cell as Excel shows it
(dates as YYYY-MM-DD), by the same rules; the first row with a value is the
header, and a cell stays one field whatever it holds. When the other file is a
CSV file that is not UTF-8, it is read as Windows-1252 and converted to UTF-8;
ZIEL is then written in UTF-8 with a byte-order mark, as for two workbooks. An
.xls, an .ods and an encrypted file are refused, with 1.

Every employee whose logon name the export has gets one line: company, name,
logon name and the six contact fields of the export&apos;s first entry with that
name. Prints &quot;Fertig&quot; and exits 0 when done; on an error it names the file,
exits 1 and writes nothing if reading failed. Wrong arguments exit 2. When it
merges nobody, a line before &quot;Fertig&quot; says the likeliest reason and the option
that helps.

MASTER or AD as &apos;-&apos; is read from standard input, ZIEL as &apos;-&apos; written to
standard output, a report too when ZIEL is not &apos;-&apos;. Standard output then holds
that file&apos;s bytes only: &quot;Fertig&quot; and all else printed go to standard error.
Messages call standard input and output &apos;-&apos;; the rules of a file hold alike.

Options, before the files (&quot;--&quot; ends them):
  --unmatched=FILE  write the employees left out of ZIEL, as no entry of the
                    export has their logon name: the line
                    Firma;Name;Logon;Hinweis, then each one&apos;s three fields and
                    a hint, empty when there is none: the export&apos;s first entry
                    whose logon name is the same but for case, a domain
                    (DOMAIN\user) or the sign-in form (user@domain), its line
                    and what differs. A hint is never a match.
  --unclaimed=FILE  write the export&apos;s entries that no employee was merged
                    with: its header, then each such entry&apos;s fifteen fields,
                    and whether its account is aktiv or deaktiviert and when
                    it last signed in, where an export read by name says so
  --leavers=FILE    write the employees who have left and were merged with an
                    account the export calls enabled: the line
                    Firma;Name;Logon;Austrittsdatum;Konto;Letzte Anmeldung, then
                    their three fields, the exit date as an ISO date (empty
                    when only the status says so), aktiv and the last sign-in.
                    Someone has left whose exit date (column Austrittsdatum,
                    Exit Date, ...) lies before the reference day or whose
                    status (column Status, ...) is ausgetreten, inaktiv,
                    gekündigt, ehemalig, terminated, inactive, left,
                    separated, former, resigned or retired; dates such as
                    05/01/2024 as the column shows them, else none from it
  --as-of=DATE      the reference day, YYYY-MM-DD; without it today
  --all-left        everyone on the list has left, as on a list of leavers
  --summary         print before &quot;Fertig&quot; how many employees there are, how
                    many were merged and left out (and of those, how many
                    have a hint), how many entries nobody claims and how many
                    lost to an earlier entry of the same logon name; and,
                    where the list names an exit date or a status or
                    --all-left is given, how many leavers have an enabled
                    account
  --ignore-case     merge logon names that differ only in case (ASCII letters,
                    and others in UTF-8 or else Windows-1252), as the directory
                    compares them; without it they must match byte for byte
  --columns=WHEN    where the columns are found: auto (as above), names
                    (always by name) or positions (never; always cut at &apos;;&apos;,
                    the first line the header)
  --match=KEY       what the files are joined on: logon (the logon name),
                    employee-id (the personnel number) or mail (the e-mail
                    address, without regard to case); without it the logon
                    name where the employee list has one, else the personnel
                    number, else the address, where both files name it; a
                    list without logon names gets the entry&apos;s in ZIEL
  --master-column=ROLE=NAME, --ad-column=ROLE=NAME
                    take ROLE from the column the header calls NAME, and read
                    that file by name; ROLE for MASTER: logon, company, name,
                    a name&apos;s parts: givenname, middlename, surname, and
                    employee-id, mail, exitdate, status; for AD: logon,
                    department, title, manager, telephone, mobile, mail, and
                    shown only: displayname, enabled, employee-id,
                    lastsignin. A NAME the header lacks exits 2.
  --master-sheet=SHEET, --ad-sheet=SHEET
                    read the sheet SHEET of the workbook (spelt the same, else
                    regardless of case) instead of the first visible one; a
                    sheet it lacks, and a file that is no workbook, exit 2
  -h, --help        show this help and exit
      --version     show the version and exit
ZIEL is never the same file as MASTER or AD; a report is written after ZIEL
and never to the same file as MASTER, AD, ZIEL or another report: such a
name, or another path to that file, exits 2 before anything is read; a name
that leads there only when the report is opened (a link) exits 1, that file
kept.

Bash completes the options, the values of --columns and the roles of
--master-column and --ad-column where the package&apos;s completion is installed.

The language follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG (on Windows the
user&apos;s display language): English for every language but German; German under
the C or POSIX locale or when none is set.
</translation>
    </message>
    <message>
        <source>SCHLÜSSEL</source>
        <translation>KEY</translation>
    </message>
    <message>
        <source>ungültiges Argument %1 für %2: gültig sind %3</source>
        <translation>invalid argument %1 for %2: valid are %3</translation>
    </message>
</context>
<context>
    <name>Columns</name>
    <message>
        <source>Anmeldename</source>
        <translation>Logon name</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Abteilung</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>Stellenbezeichnung</source>
        <translation>Job title</translation>
    </message>
    <message>
        <source>Vorgesetzter</source>
        <translation>Manager</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>Mobiltelefon</source>
        <translation>Mobile phone</translation>
    </message>
    <message>
        <source>E-Mail-Adresse</source>
        <translation>Email address</translation>
    </message>
    <message>
        <source>Anzeigename</source>
        <translation>Display name</translation>
    </message>
    <message>
        <source>Konto aktiv</source>
        <translation>Account enabled</translation>
    </message>
    <message>
        <source>Letzte Anmeldung</source>
        <translation>Last sign-in</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>Given name</translation>
    </message>
    <message>
        <source>Zweiter Vorname</source>
        <translation>Middle name</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Personalnummer</source>
        <translation>Employee ID</translation>
    </message>
    <message>
        <source>Austrittsdatum</source>
        <translation>Exit date</translation>
    </message>
    <message>
        <source>Beschäftigungsstatus</source>
        <translation>Employment status</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Datei ist UTF-16-kodiert: bitte als ANSI- oder UTF-8-Text speichern</source>
        <translation>File is UTF-16 encoded: please save it as ANSI or UTF-8 text</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Interner Fehler: %1</source>
        <translation>Internal error: %1</translation>
    </message>
    <message>
        <source>Interner Fehler: unbekannte Ausnahme</source>
        <translation>Internal error: unknown exception</translation>
    </message>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Ungültiger Dateiname</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>Zu viele geöffnete Dateien</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Dateizugriff verweigert</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>E/A-Fehler %1</source>
        <translation>I/O error %1</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>Gross-/Kleinschreibung</source>
        <translation>case</translation>
    </message>
    <message>
        <source>Domain (DOMAIN\user)</source>
        <translation>domain (DOMAIN\user)</translation>
    </message>
    <message>
        <source>Anmeldeform user@domain</source>
        <translation>sign-in form user@domain</translation>
    </message>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source>, Zeile %1, nur %2</source>
        <translation>, line %1, differing only in %2</translation>
    </message>
    <message>
        <source>, und 1 weiterer</source>
        <translation>, and 1 more</translation>
    </message>
    <message>
        <source>, und %1 weitere</source>
        <translation>, and %1 more</translation>
    </message>
    <message>
        <source>fast gleich: </source>
        <translation>nearly the same: </translation>
    </message>
    <message>
        <source>fuehrende Nullen</source>
        <translation>leading zeros</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Keine Spalte %1 in der Kopfzeile, genannt für %2</source>
        <translation>No column %1 in the header, named for %2</translation>
    </message>
    <message>
        <source>Spalten nach Position verlangt, doch die Kopfzeile nennt den Anmeldenamen in %1</source>
        <translation>Columns by position asked for, but the header names the logon name in %1</translation>
    </message>
    <message>
        <source>Spalte %1 %2</source>
        <translation>Column %1 %2</translation>
    </message>
    <message>
        <source>Keine Spalte für %1, sie bleibt leer</source>
        <translation>No column for %1, it stays empty</translation>
    </message>
    <message>
        <source>%1 mehrfach benannt, es gilt %2, nicht %3</source>
        <translation>%1 named more than once, %2 is taken, not %3</translation>
    </message>
    <message>
        <source>Jede Zeile hat, an &apos;;&apos; getrennt, nur ein Feld</source>
        <translation>Cut at &apos;;&apos;, every line has a single field</translation>
    </message>
    <message>
        <source>%1 aus %2 zusammengesetzt</source>
        <translation>%1 made of %2</translation>
    </message>
</context>
<context>
    <name>Leavers</name>
    <message>
        <source>%1: bei Daten wie %2 bleibt offen, ob der Tag oder der Monat vorn steht; aus dieser Spalte wird kein Austrittsdatum genommen</source>
        <translation>%1: dates such as %2 leave open whether the day or the month comes first; no exit date is taken from this column</translation>
    </message>
    <message>
        <source>%1 hat Daten mit dem Tag vorn (%2) und mit dem Monat vorn (%3); aus dieser Spalte wird kein Austrittsdatum genommen</source>
        <translation>%1 has dates with the day first (%2) and with the month first (%3); no exit date is taken from this column</translation>
    </message>
</context>
<context>
    <name>Loading</name>
    <message>
        <source>kein UTF-8: als Windows-1252 gelesen und in UTF-8 umgewandelt, wie die Arbeitsmappe der anderen Eingabe</source>
        <translation>not UTF-8: read as Windows-1252 and converted to UTF-8, as the other input, a workbook, is</translation>
    </message>
    <message>
        <source>Datei zu groß für UTF-8: höchstens %1 Bytes</source>
        <translation>File too large for UTF-8: at most %1 bytes</translation>
    </message>
    <message>
        <source>Blatt „%1“ gelesen (%2 von %3)</source>
        <translation>sheet “%1” read (%2 of %3)</translation>
    </message>
    <message>
        <source>Blatt „%1“ genannt, doch die Datei ist keine Arbeitsmappe</source>
        <translation>sheet “%1” named, but the file is no workbook</translation>
    </message>
    <message>
        <source>Arbeitsmappe zu groß: höchstens %1 Bytes Text</source>
        <translation>Workbook too large: at most %1 bytes of text</translation>
    </message>
    <message>
        <source>Zeilenumbrüche in %1 als Leerzeichen gelesen</source>
        <translation>Line breaks in %1 read as spaces</translation>
    </message>
    <message>
        <source>Zu viele Zeilen: höchstens %1</source>
        <translation>Too many lines: at most %1</translation>
    </message>
    <message>
        <source>Zeile zu lang: höchstens %1 Bytes</source>
        <translation>Line too long: at most %1 bytes</translation>
    </message>
    <message>
        <source>Zeile %1: ein Feld enthält %2, das sich im Ergebnis nicht schreiben lässt</source>
        <translation>Line %1: a field holds %2, which cannot be written to the result</translation>
    </message>
    <message>
        <source>%1 hält PowerShells Typnamen „%2“ statt der Werte; beim Export mit -join verbinden, etwa Select-Object @{n=&apos;%3&apos;;e={$_.%3 -join &apos; &apos;}}</source>
        <translation>%1 holds PowerShell&apos;s type name “%2” instead of the values; join them with -join when exporting, e.g. Select-Object @{n=&apos;%3&apos;;e={$_.%3 -join &apos; &apos;}}</translation>
    </message>
    <message>
        <source>Zeile %1: ein Anführungszeichen in %2 schließt kein Feld, es gilt als Zeichen</source>
        <translation>Line %1: a quote in %2 closes no field and is read as a character</translation>
    </message>
    <message>
        <source>Zeile %1 und %3 weitere: ein Anführungszeichen in %2 schließt kein Feld, es gilt als Zeichen</source>
        <translation>Line %1 and %3 more: a quote in %2 closes no field and is read as a character</translation>
    </message>
    <message>
        <source>kein UTF-8: in der ANSI-Codepage des Systems gelesen und in UTF-8 umgewandelt, wie die Arbeitsmappe der anderen Eingabe</source>
        <translation>not UTF-8: read in the system&apos;s ANSI code page and converted to UTF-8, as the other input, a workbook, is</translation>
    </message>
</context>
<context>
    <name>Merge</name>
    <message>
        <source>in UTF-8 mit Byte-Order-Mark geschrieben, damit Excel und Import-Csv es als UTF-8 lesen</source>
        <translation>written in UTF-8 with a byte-order mark, so that Excel and Import-Csv read it as UTF-8</translation>
    </message>
    <message>
        <source>der Bericht von %1 %2 ist dieselbe Datei wie %3 %4</source>
        <translation>the report of %1 %2 is the same file as %3 %4</translation>
    </message>
    <message>
        <source>Fertig</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Niemand zusammengeführt: %1 nennt in %2 nur den Anmeldenamen für die Anmeldung, keinen Anmeldenamen; als solchen nimmt ihn %3</source>
        <translation>Nobody merged: %1 names only the sign-in name, in %2, and no logon name; %3 takes it as the logon name</translation>
    </message>
    <message>
        <source>Niemand zusammengeführt: %1 scheint die Felder nicht durch &apos;;&apos; zu trennen, sondern durch %2; welche Spalte den Anmeldenamen hält, sagt %3</source>
        <translation>Nobody merged: %1 seems to separate its fields not by &apos;;&apos; but by %2; %3 says which column holds the logon name</translation>
    </message>
    <message>
        <source>Kommas</source>
        <translation>commas</translation>
    </message>
    <message>
        <source>Tabulatoren</source>
        <translation>tabs</translation>
    </message>
    <message>
        <source>Niemand zusammengeführt: %1 scheint die Felder nicht durch &apos;;&apos; zu trennen, sondern durch %2; gelesen werden nur Felder, die &apos;;&apos;, &apos;,&apos; oder Tabulatoren trennen</source>
        <translation>Nobody merged: %1 seems to separate its fields not by &apos;;&apos; but by %2; only fields separated by &apos;;&apos;, &apos;,&apos; or tabs are read</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Niemand zusammengeführt: %1 hat keine Spalte für den Anmeldenamen; welche ihn hält, sagt %2</source>
        <translation>Nobody merged: %1 has no column for the logon name; %2 says which one holds it</translation>
    </message>
    <message>
        <source>Niemand zusammengeführt: %1 hat in %2 keine Werte; welche Spalte den Anmeldenamen hält, sagt %3</source>
        <translation>Nobody merged: %1 has no values in %2; %3 says which column holds the logon name</translation>
    </message>
    <message>
        <source>Namen (Werte mit Leerzeichen)</source>
        <translation>names (values with blanks)</translation>
    </message>
    <message>
        <source>Adressen (Werte mit @)</source>
        <translation>addresses (values with @)</translation>
    </message>
    <message>
        <source>Zahlen (nur Ziffern)</source>
        <translation>numbers (digits only)</translation>
    </message>
    <message>
        <source>Niemand zusammengeführt: %1 hält in %2 offenbar %3 statt Anmeldenamen; welche Spalte den Anmeldenamen hält, sagt %4</source>
        <translation>Nobody merged: %1 seems to hold %3 in %2 instead of logon names; %4 says which column holds the logon name</translation>
    </message>
    <message>
        <source>Niemand zusammengeführt: %1 hat keine Einträge unter der Kopfzeile</source>
        <translation>Nobody merged: %1 has no entries below its header</translation>
    </message>
    <message>
        <source>Niemand zusammengeführt: kein Anmeldename aus %1 von %2 steht in %3 von %4</source>
        <translation>Nobody merged: no logon name in %1 of %2 is in %3 of %4</translation>
    </message>
    <message>
        <source>%1 %2 ist dieselbe Datei wie %3 %4</source>
        <translation>%1 %2 is the same file as %3 %4</translation>
    </message>
    <message>
        <source>Keine Spalte für %1, nach der --match=%2 verknüpfen soll</source>
        <translation>No column for %1, which --match=%2 is to join on</translation>
    </message>
    <message>
        <source>Verknüpft über %1</source>
        <translation>Joined on %1</translation>
    </message>
    <message>
        <source>Niemand zusammengeführt: kein Wert aus %1 von %2 steht in %3 von %4</source>
        <translation>Nobody merged: no value of %1 of %2 is in %3 of %4</translation>
    </message>
    <message>
        <source>Niemand zusammengeführt: %1 nennt weder Anmeldenamen noch Personalnummer noch E-Mail-Adresse, nur %2; die Spalte zum Verknüpfen nennt %3, --master-column=employee-id=NAME oder --master-column=mail=NAME</source>
        <translation>Nobody merged: %1 names no logon name, no employee ID and no e-mail address, only %2; the column to join on is named by %3, --master-column=employee-id=NAME or --master-column=mail=NAME</translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message>
        <source>Mitarbeiter</source>
        <translation>Employees</translation>
    </message>
    <message>
        <source>Zusammengeführt</source>
        <translation>Merged</translation>
    </message>
    <message>
        <source>Ohne Verzeichniseintrag</source>
        <translation>Without a directory entry</translation>
    </message>
    <message>
        <source>Verzeichniseinträge ohne Mitarbeiter</source>
        <translation>Directory entries without an employee</translation>
    </message>
    <message>
        <source>Aktive Konten ohne Mitarbeiter</source>
        <translation>Enabled accounts without an employee</translation>
    </message>
    <message>
        <source>Doppelte Anmeldenamen im Verzeichnis</source>
        <translation>Duplicate logon names in the directory</translation>
    </message>
    <message>
        <source>davon mit ähnlichem Anmeldenamen</source>
        <translation>of those with a similar logon name</translation>
    </message>
    <message>
        <source>Ausgetretene mit aktivem Konto</source>
        <translation>Leavers with an enabled account</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Nur markierte Zeilen</source>
        <translation>Only marked rows</translation>
    </message>
    <message>
        <source>Alle Zeilen</source>
        <translation>All rows</translation>
    </message>
    <message>
        <source>Zur geltenden Zeile</source>
        <translation>Go to the line that counts</translation>
    </message>
    <message>
        <source>Mitarbeiterliste</source>
        <translation>Employee list</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Zieldatei</source>
        <translation>Target file</translation>
    </message>
    <message>
        <source>in UTF-8 mit Byte-Order-Mark, für Excel und Import-Csv</source>
        <translation>in UTF-8 with a byte-order mark, for Excel and Import-Csv</translation>
    </message>
    <message>
        <source>%1 nach Spaltennamen</source>
        <translation>%1 by column names</translation>
    </message>
    <message>
        <source>, keine Spalte für %1</source>
        <translation>, no column for %1</translation>
    </message>
    <message>
        <source>, mehrfach benannt: %1</source>
        <translation>, named more than once: %1</translation>
    </message>
    <message>
        <source>%1: keine Spalte der Datei trägt einen seiner Namen, die Spalte bleibt leer</source>
        <translation>%1: no column of the file bears one of its names, the column stays empty</translation>
    </message>
    <message>
        <source>%1: Spalte %2 der Datei, „%3“</source>
        <translation>%1: column %2 of the file, “%3”</translation>
    </message>
    <message>
        <source>Verzeichnisexport</source>
        <translation>Directory export</translation>
    </message>
    <message>
        <source>Zieldatei (zusammengeführte Mitarbeiter)</source>
        <translation>Target file (merged employees)</translation>
    </message>
    <message>
        <source>Konto deaktiviert</source>
        <translation>Account disabled</translation>
    </message>
    <message>
        <source>Kein Eintrag im Verzeichnis</source>
        <translation>No directory entry</translation>
    </message>
    <message>
        <source>Doppelt: Zeile %1 gilt</source>
        <translation>Duplicate: line %1 counts</translation>
    </message>
    <message>
        <source>
Es gilt: %1 (%2)</source>
        <translation>
The entry that counts: %1 (%2)</translation>
    </message>
    <message>
        <source>Aktives Konto ohne Mitarbeiter</source>
        <translation>Enabled account without an employee</translation>
    </message>
    <message>
        <source>Kein Mitarbeiter</source>
        <translation>No employee</translation>
    </message>
    <message>
        <source>Zum ähnlichen Eintrag</source>
        <translation>Go to the similar entry</translation>
    </message>
    <message>
        <source>Spalte %1 der Datei, „%2“</source>
        <translation>column %1 of the file, “%2”</translation>
    </message>
    <message>
        <source>%1: zusammengesetzt aus %2</source>
        <translation>%1: made of %2</translation>
    </message>
    <message>
        <source>die Mitarbeiterliste</source>
        <translation>the employee list</translation>
    </message>
    <message>
        <source>der Verzeichnisexport</source>
        <translation>the directory export</translation>
    </message>
    <message>
        <source>Die Zieldatei</source>
        <translation>The target file</translation>
    </message>
    <message>
        <source>Ausgetreten am %1, Konto aktiv</source>
        <translation>Left on %1, account enabled</translation>
    </message>
    <message>
        <source>Ausgetreten laut Status „%1“, Konto aktiv</source>
        <translation>Left by status “%1”, account enabled</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>Alte Excel-Arbeitsmappe (.xls): bitte als .xlsx-Arbeitsmappe oder als CSV speichern</source>
        <translation>Old Excel workbook (.xls): please save as an .xlsx workbook or as CSV</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Die Arbeitsmappe hat kein sichtbares Tabellenblatt: bitte eines einblenden</source>
        <translation>The workbook has no visible worksheet: please unhide one</translation>
    </message>
    <message>
        <source>Verweis auf Text %1, es gibt nur %2</source>
        <translation>reference to shared string %1, there are only %2</translation>
    </message>
    <message>
        <source>OpenDocument-Tabelle (.ods): bitte als .xlsx-Arbeitsmappe oder als CSV speichern</source>
        <translation>OpenDocument spreadsheet (.ods): please save as an .xlsx workbook or as CSV</translation>
    </message>
    <message>
        <source>Zip-Archiv ohne Excel-Arbeitsmappe: bitte als .xlsx-Arbeitsmappe oder als CSV speichern</source>
        <translation>Zip archive without an Excel workbook: please save as an .xlsx workbook or as CSV</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Teil %1 fehlt</source>
        <translation>part %1 missing</translation>
    </message>
    <message>
        <source>Arbeitsmappe beschädigt: %1 – bitte neu als .xlsx-Arbeitsmappe oder als CSV speichern</source>
        <translation>Workbook damaged: %1 – please save it again as an .xlsx workbook or as CSV</translation>
    </message>
    <message>
        <source>kein lesbares Zip-Archiv</source>
        <translation>no readable zip archive</translation>
    </message>
    <message>
        <source>Teil %1 nicht lesbar</source>
        <translation>part %1 unreadable</translation>
    </message>
    <message>
        <source>Teil %1 lässt sich nicht entpacken</source>
        <translation>part %1 cannot be inflated</translation>
    </message>
    <message>
        <source>Teil %1 entpackt größer als %2 – als Bombe abgewiesen</source>
        <translation>Part %1 inflates to more than %2 – refused as a zip bomb</translation>
    </message>
    <message>
        <source>Prüfsumme von Teil %1 falsch</source>
        <translation>checksum of part %1 wrong</translation>
    </message>
    <message>
        <source>Arbeitsmappe mit Kennwort oder Vertraulichkeitsbezeichnung geschützt: Schutz entfernen, dann bitte als .xlsx-Arbeitsmappe oder als CSV speichern</source>
        <translation>Workbook protected by a password or a sensitivity label: remove the protection, then please save as an .xlsx workbook or as CSV</translation>
    </message>
    <message>
        <source>Zeilennummer %1 ungültig</source>
        <translation>row number %1 invalid</translation>
    </message>
    <message>
        <source>Zellbezug %1 jenseits der Spalte XFD</source>
        <translation>cell reference %1 beyond column XFD</translation>
    </message>
    <message>
        <source>Textverweis %1 ungültig</source>
        <translation>shared string reference %1 invalid</translation>
    </message>
    <message>
        <source>Kein Blatt %1; die Arbeitsmappe hat %2</source>
        <translation>No sheet %1; the workbook has %2</translation>
    </message>
    <message>
        <source>kein Teil für Blatt %1</source>
        <translation>no part for sheet %1</translation>
    </message>
    <message>
        <source>Teil %1, Zeile %2: %3</source>
        <translation>part %1, line %2: %3</translation>
    </message>
    <message>
        <source>Arbeitsmappe verschlüsselt: Kennwort entfernen, dann bitte als .xlsx-Arbeitsmappe oder als CSV speichern</source>
        <translation>Workbook encrypted: remove the password, then please save as an .xlsx workbook or as CSV</translation>
    </message>
    <message>
        <source>Teil %1 entpackt mehr als %2-mal so groß wie gepackt – als Bombe abgewiesen</source>
        <translation>Part %1 inflates to more than %2 times its packed size – refused as a zip bomb</translation>
    </message>
    <message>
        <source>Teil %1: %2</source>
        <translation>part %1: %2</translation>
    </message>
    <message>
        <source>Element oder Text über 16 MiB lang</source>
        <translation>element or text longer than 16 MiB</translation>
    </message>
    <message>
        <source>endet mitten im Dokument</source>
        <translation>ends within the document</translation>
    </message>
    <message>
        <source>Element ohne Namen</source>
        <translation>element without a name</translation>
    </message>
    <message>
        <source>Element nicht wohlgeformt</source>
        <translation>element not well-formed</translation>
    </message>
    <message>
        <source>mehr als ein Wurzelelement</source>
        <translation>more than one root element</translation>
    </message>
    <message>
        <source>End-Tag passt zu keinem offenen Element</source>
        <translation>end tag matches no open element</translation>
    </message>
    <message>
        <source>Dokumenttyp-Deklaration oder unbekannte Markierung</source>
        <translation>document type declaration or unknown markup</translation>
    </message>
    <message>
        <source>unbekannte Entität</source>
        <translation>unknown entity</translation>
    </message>
    <message>
        <source>Zellbezug %1 ungültig</source>
        <translation>cell reference %1 invalid</translation>
    </message>
</context>
</TS>
