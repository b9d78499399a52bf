<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>AccountFailures</name>
    <message>
        <source>and 1 more account</source>
        <translation>und 1 weiteres Konto</translation>
    </message>
    <message numerus="yes">
        <source>and %n more accounts</source>
        <translation>
            <numerusform>und %n weiteres Konto</numerusform>
            <numerusform>und %n weitere Konten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AccountStore</name>
    <message>
        <source>The account key &quot;%1&quot; cannot be created.</source>
        <translation>Der Kontoschlüssel „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>No desktop keyring answers.</source>
        <translation>Kein Schlüsselbund des Desktops antwortet.</translation>
    </message>
    <message>
        <source>The account key &quot;%1&quot; cannot be moved to &quot;%2&quot;.</source>
        <translation>Der Kontoschlüssel „%1“ kann nicht nach „%2“ verschoben werden.</translation>
    </message>
    <message>
        <source>The account key &quot;%1&quot; cannot be deleted.</source>
        <translation>Der Kontoschlüssel „%1“ kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source><byte value="xd"/>An account that could not be read is left out; its record is kept in %1.</source>
        <translation><byte value="xd"/>Ein Konto, das nicht gelesen werden konnte, wird ausgelassen; sein Eintrag bleibt in %1 erhalten.</translation>
    </message>
</context>
<context>
    <name>DeletionPlan</name>
    <message>
        <source>1 message</source>
        <translation>1 Nachricht</translation>
    </message>
    <message numerus="yes">
        <source>%n messages</source>
        <translation>
            <numerusform>%n Nachricht</numerusform>
            <numerusform>%n Nachrichten</numerusform>
        </translation>
    </message>
    <message>
        <source>1 account</source>
        <translation>1 Konto</translation>
    </message>
    <message numerus="yes">
        <source>%n accounts</source>
        <translation>
            <numerusform>%n Konto</numerusform>
            <numerusform>%n Konten</numerusform>
        </translation>
    </message>
    <message>
        <source>Deleting %1 from %2</source>
        <translation>Lösche %1 aus %2</translation>
    </message>
    <message>
        <source> deleted</source>
        <translation> gelöscht</translation>
    </message>
    <message>
        <source>, %1 skipped: no longer on the server</source>
        <translation>, %1 übersprungen: nicht mehr auf dem Server</translation>
    </message>
    <message>
        <source>, %1 skipped: could not be confirmed on the server</source>
        <translation>, %1 übersprungen: konnten auf dem Server nicht bestätigt werden</translation>
    </message>
    <message>
        <source>, %1 not deleted</source>
        <translation>, %1 nicht gelöscht</translation>
    </message>
</context>
<context>
    <name>DesktopFileDialogs</name>
    <message>
        <source>The folder %1 does not exist.
Check the path and try again.</source>
        <translation>Der Ordner %1 existiert nicht.
Bitte prüfen Sie den Pfad und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>New mail</source>
        <translation>Neue E-Mail</translation>
    </message>
    <message numerus="yes">
        <source>%n new messages</source>
        <translation>
            <numerusform>%n neue Nachricht</numerusform>
            <numerusform>%n neue Nachrichten</numerusform>
        </translation>
    </message>
    <message>
        <source>(no subject)</source>
        <translation>(kein Betreff)</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Show inbox</source>
        <translation>Posteingang zeigen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>DialUpConnectionStep</name>
    <message>
        <source>NT detected. Phonebook is </source>
        <translation>Verbindungsordner: </translation>
    </message>
    <message>
        <source>Unable to locate phonebook file: </source>
        <translation>Die Telefonbuchdatei wurde nicht gefunden: </translation>
    </message>
    <message>
        <source>Unable to load the dial-up connection &quot;</source>
        <translation>Die Wählverbindung kann nicht geladen werden: &quot;</translation>
    </message>
    <message>
        <source>Disconnecting from Internet...</source>
        <translation>Trenne die Internetverbindung …</translation>
    </message>
    <message>
        <source>Disconnecting from Internet...the connection is still up</source>
        <translation>Trenne die Internetverbindung … die Verbindung besteht noch</translation>
    </message>
    <message>
        <source>Disconnecting from Internet...success</source>
        <translation>Trenne die Internetverbindung … getrennt</translation>
    </message>
    <message>
        <source>Dial up network status: </source>
        <translation>Zustand der Wählverbindung: </translation>
    </message>
    <message>
        <source>Authentication failed. Probably wrong password or username</source>
        <translation>Die Anmeldung ist fehlgeschlagen. Wahrscheinlich sind Passwort oder Benutzername falsch</translation>
    </message>
    <message>
        <source>DUN Error: </source>
        <translation>Fehler der Wählverbindung: </translation>
    </message>
</context>
<context>
    <name>DistributionUpdates</name>
    <message>
        <source>Pelnoria AutoUpdate</source>
        <translation>Pelnoria automatisch aktualisieren</translation>
    </message>
    <message>
        <source>Pelnoria is updated by your distribution&apos;s package manager.</source>
        <translation>Pelnoria wird von der Paketverwaltung Ihrer Distribution aktualisiert.</translation>
    </message>
</context>
<context>
    <name>DownloadProgress</name>
    <message>
        <source>%1 of %2 bytes received.</source>
        <translation>%1 von %2 Byte empfangen.</translation>
    </message>
</context>
<context>
    <name>InboxMenus</name>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>  &amp;Check  </source>
        <translation>  Prü&amp;fen  </translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>  &amp;Delete  </source>
        <translation>  &amp;Löschen  </translation>
    </message>
    <message>
        <source>  De&amp;tails  </source>
        <translation>  De&amp;tails  </translation>
    </message>
    <message>
        <source>   &amp;Reply   </source>
        <translation>   A&amp;ntworten   </translation>
    </message>
    <message>
        <source>    &amp;Abort   </source>
        <translation>    A&amp;bbrechen   </translation>
    </message>
    <message>
        <source>&amp;Accounts</source>
        <translation>&amp;Konten</translation>
    </message>
    <message>
        <source> &amp;Settings </source>
        <translation> &amp;Einstellungen </translation>
    </message>
    <message>
        <source>Inbox &amp;Preview</source>
        <translation>&amp;Posteingangsvorschau</translation>
    </message>
    <message>
        <source>Show Inbox &amp;Notifier</source>
        <translation>Posteingangs&amp;melder zeigen</translation>
    </message>
    <message>
        <source>&amp;End whole program</source>
        <translation>Programm ganz &amp;beenden</translation>
    </message>
    <message>
        <source>Minimize to &amp;Tray</source>
        <translation>In den &amp;Infobereich minimieren</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Aktionen</translation>
    </message>
    <message>
        <source>&amp;Check email</source>
        <translation>E-Mails &amp;prüfen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>De&amp;tails</source>
        <translation>De&amp;tails</translation>
    </message>
    <message>
        <source>&amp;Reply</source>
        <translation>&amp;Antworten</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>A&amp;bbrechen</translation>
    </message>
    <message>
        <source>Select A&amp;ll</source>
        <translation>Alle a&amp;uswählen</translation>
    </message>
    <message>
        <source>Select &amp;Nothing	Ctrl+N</source>
        <translation>&amp;Nichts auswählen	Strg+N</translation>
    </message>
    <message>
        <source>&amp;Inverse Selection</source>
        <translation>Auswahl u&amp;mkehren</translation>
    </message>
    <message>
        <source>R&amp;ules...</source>
        <translation>&amp;Regeln …</translation>
    </message>
    <message>
        <source>Mailbox si&amp;ze...</source>
        <translation>Postfach&amp;größe …</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Account setup...</source>
        <translation>&amp;Konten einrichten …</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Einstellungen …</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Pelnoria Homepage</source>
        <translation>&amp;Pelnoria-Webseite</translation>
    </message>
    <message>
        <source>&amp;Quorvane Homepage</source>
        <translation>&amp;Quorvane-Webseite</translation>
    </message>
    <message>
        <source>&amp;Read the tutorial &quot;How to use Pelnoria&quot;</source>
        <translation>&amp;Anleitung „Wie man Pelnoria benutzt“ lesen</translation>
    </message>
    <message>
        <source>&amp;What is Pelnoria good for?</source>
        <translation>&amp;Wozu ist Pelnoria gut?</translation>
    </message>
    <message>
        <source>&amp;Mailing List</source>
        <translation>&amp;Mailingliste</translation>
    </message>
    <message>
        <source>&amp;Subscribe</source>
        <translation>&amp;Abonnieren</translation>
    </message>
    <message>
        <source>&amp;Unsubscribe</source>
        <translation>A&amp;bbestellen</translation>
    </message>
    <message>
        <source>&amp;Show Wizard</source>
        <translation>A&amp;ssistent zeigen</translation>
    </message>
    <message>
        <source>Auto&amp;Update Pelnoria</source>
        <translation>Pelnoria a&amp;utomatisch aktualisieren</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Pelnoria</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>&amp;Large Symbol</source>
        <translation>&amp;Große Symbole</translation>
    </message>
    <message>
        <source>&amp;Small Symbol</source>
        <translation>&amp;Kleine Symbole</translation>
    </message>
    <message>
        <source>L&amp;ist</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Check/Refresh</source>
        <translation>Prüfen/Aktualisieren</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Alle</translation>
    </message>
    <message>
        <source>&amp;Nothing</source>
        <translation>&amp;Nichts</translation>
    </message>
    <message>
        <source>&amp;Inverse</source>
        <translation>&amp;Umkehren</translation>
    </message>
</context>
<context>
    <name>InboxWindowLayout</name>
    <message>
        <source>The key %1 cannot be created</source>
        <translation>Der Schlüssel %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>The key Settings cannot be created</source>
        <translation>Der Schlüssel Settings kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>The file &quot;%1&quot; cannot be written: %2.</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>KeyringSecrets</name>
    <message>
        <source>No desktop keyring answers.</source>
        <translation>Kein Schlüsselbund des Desktops antwortet.</translation>
    </message>
</context>
<context>
    <name>MailRule</name>
    <message>
        <source>unknown condition &quot;%1&quot;</source>
        <translation>unbekannte Bedingung „%1“</translation>
    </message>
    <message>
        <source>the size &quot;%1&quot; is not a number of KB</source>
        <translation>die Größe „%1“ ist keine Zahl in KB</translation>
    </message>
    <message>
        <source>the attachment condition must be yes or no</source>
        <translation>die Anhangsbedingung muss yes oder no lauten</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a header field name</source>
        <translation>„%1“ ist kein Name eines Kopfzeilenfelds</translation>
    </message>
    <message>
        <source>the condition &quot;%1&quot; has no text</source>
        <translation>die Bedingung „%1“ hat keinen Text</translation>
    </message>
    <message>
        <source>the text of &quot;%1&quot; is too long</source>
        <translation>der Text von „%1“ ist zu lang</translation>
    </message>
    <message>
        <source>the regular expression is empty</source>
        <translation>der reguläre Ausdruck ist leer</translation>
    </message>
    <message>
        <source>the regular expression is longer than %1 characters</source>
        <translation>der reguläre Ausdruck ist länger als %1 Zeichen</translation>
    </message>
</context>
<context>
    <name>MailboxSizes</name>
    <message>
        <source>%1, %2 waiting</source>
        <translation>%1, %2 wartend</translation>
    </message>
    <message>
        <source>; %1 over 5 MB</source>
        <translation>; %1 über 5 MB</translation>
    </message>
</context>
<context>
    <name>MessageDetails</name>
    <message>
        <source>(%1 shortened: %2 characters received, the first %3 shown)</source>
        <translation>(%1 gekürzt: %2 Zeichen empfangen, die ersten %3 gezeigt)</translation>
    </message>
</context>
<context>
    <name>NotifierSkins</name>
    <message>
        <source> could not be found attempting</source>
        <translation> wurde nicht gefunden, versuche </translation>
    </message>
    <message>
        <source>to load the default skin</source>
        <translation>den Standard-Skin zu laden</translation>
    </message>
</context>
<context>
    <name>PasswordCommand</name>
    <message>
        <source>The password command did not answer within %1 seconds.</source>
        <translation>Der Passwortbefehl hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>The password command is empty.</source>
        <translation>Der Passwortbefehl ist leer.</translation>
    </message>
    <message>
        <source>The password command could not be started: %1</source>
        <translation>Der Passwortbefehl konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The password command wrote more than %1 KiB.</source>
        <translation>Der Passwortbefehl hat mehr als %1 KiB ausgegeben.</translation>
    </message>
    <message>
        <source>The password command ended abnormally.</source>
        <translation>Der Passwortbefehl wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>The password command failed (exit code %1).</source>
        <translation>Der Passwortbefehl ist fehlgeschlagen (Rückgabewert %1).</translation>
    </message>
    <message>
        <source>The password command wrote no password.</source>
        <translation>Der Passwortbefehl hat kein Passwort ausgegeben.</translation>
    </message>
    <message>
        <source>The password command was stopped.</source>
        <translation>Der Passwortbefehl wurde angehalten.</translation>
    </message>
</context>
<context>
    <name>PasswordKeyring</name>
    <message>
        <source>No desktop keyring answers (no Secret Service runs in this session).</source>
        <translation>Kein Schlüsselbund des Desktops antwortet (in dieser Sitzung läuft kein Secret Service).</translation>
    </message>
    <message>
        <source>The desktop keyring holds no password for this account, or it is locked.</source>
        <translation>Der Schlüsselbund des Desktops enthält kein Passwort für dieses Konto oder ist gesperrt.</translation>
    </message>
    <message>
        <source>The desktop keyring refused access: %1</source>
        <translation>Der Schlüsselbund des Desktops hat den Zugriff verweigert: %1</translation>
    </message>
    <message>
        <source>No desktop keyring answers.</source>
        <translation>Kein Schlüsselbund des Desktops antwortet.</translation>
    </message>
    <message>
        <source>The desktop keyring failed: %1</source>
        <translation>Der Schlüsselbund des Desktops ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The desktop keyring did not answer within %1 seconds (it may be locked).</source>
        <translation>Der Schlüsselbund des Desktops hat nicht innerhalb von %1 Sekunden geantwortet (er ist vielleicht gesperrt).</translation>
    </message>
</context>
<context>
    <name>PelnoriaApplication</name>
    <message>
        <source>The profile folder &quot;%1&quot; cannot be created, so Pelnoria cannot keep its settings and ends.</source>
        <translation>Der Profilordner „%1“ kann nicht angelegt werden. Pelnoria kann seine Einstellungen daher nicht speichern und wird beendet.</translation>
    </message>
    <message>
        <source> Pelnoria cannot make sure that it runs only once for this profile, and ends.</source>
        <translation> Pelnoria kann nicht sicherstellen, dass es für dieses Profil nur einmal läuft, und wird beendet.</translation>
    </message>
</context>
<context>
    <name>PreviewFile</name>
    <message>
        <source>The message folder %1 is a symbolic link; no message is written there.</source>
        <translation>Der Nachrichtenordner %1 ist eine symbolische Verknüpfung; dort wird keine Nachricht gespeichert.</translation>
    </message>
    <message>
        <source>The message folder %1 could not be created.</source>
        <translation>Der Nachrichtenordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>The message folder %1 could not be made private.</source>
        <translation>Der Nachrichtenordner %1 konnte nicht vor anderen Benutzern geschützt werden.</translation>
    </message>
    <message>
        <source>The message could not be written to %1: %2</source>
        <translation>Die Nachricht konnte nicht nach %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The message folder %1 holds too many preview files.</source>
        <translation>Der Nachrichtenordner %1 enthält zu viele Vorschaudateien.</translation>
    </message>
</context>
<context>
    <name>PreviewTexts</name>
    <message>
        <source> kbytes) of </source>
        <translation> KByte) von </translation>
    </message>
    <message>
        <source> kbytes received</source>
        <translation> KByte empfangen</translation>
    </message>
    <message>
        <source>Download aborted (</source>
        <translation>Download abgebrochen (</translation>
    </message>
    <message>
        <source>kb limit reached)</source>
        <translation> KB-Grenze erreicht)</translation>
    </message>
</context>
<context>
    <name>ProgramBusService</name>
    <message>
        <source>No session bus was found, so Pelnoria cannot be reached over D-Bus.</source>
        <translation>Es wurde kein Sitzungsbus gefunden, daher ist Pelnoria über D-Bus nicht erreichbar.</translation>
    </message>
    <message>
        <source>The D-Bus object %1 cannot be made: %2</source>
        <translation>Das D-Bus-Objekt %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>The D-Bus name %1 belongs to another program (is Pelnoria running for another profile?), so this one cannot be reached over D-Bus.</source>
        <translation>Der D-Bus-Name %1 gehört einem anderen Programm (läuft Pelnoria für ein anderes Profil?), daher ist dieses über D-Bus nicht erreichbar.</translation>
    </message>
</context>
<context>
    <name>ProgramSettings</name>
    <message>
        <source>The settings key &quot;%1&quot; cannot be created.</source>
        <translation>Der Einstellungsschlüssel „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source><byte value="xd"/>The stored values of %1 could not be read either.</source>
        <translation><byte value="xd"/>Auch die gespeicherten Werte von %1 konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no setting of the program.</source>
        <translation>„%1“ ist keine Einstellung des Programms.</translation>
    </message>
</context>
<context>
    <name>ProgramWindows</name>
    <message>
        <source>No system tray was found, so Pelnoria keeps its window open.</source>
        <translation>Es wurde kein Infobereich gefunden, daher lässt Pelnoria sein Fenster geöffnet.</translation>
    </message>
</context>
<context>
    <name>RasStates</name>
    <message>
        <source>the device was disconnected</source>
        <translation>das Gerät wurde getrennt</translation>
    </message>
    <message>
        <source>NetworkManager stopped</source>
        <translation>NetworkManager wurde beendet</translation>
    </message>
    <message>
        <source>no valid address configuration</source>
        <translation>keine gültige Adresskonfiguration</translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation>die Zeit für die Verbindung ist abgelaufen</translation>
    </message>
    <message>
        <source>the VPN service did not start in time</source>
        <translation>der VPN-Dienst ist nicht rechtzeitig gestartet</translation>
    </message>
    <message>
        <source>the VPN service failed to start</source>
        <translation>der VPN-Dienst konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>no password was given</source>
        <translation>es wurde kein Passwort angegeben</translation>
    </message>
    <message>
        <source>the login failed</source>
        <translation>die Anmeldung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>the connection profile was removed</source>
        <translation>das Verbindungsprofil wurde entfernt</translation>
    </message>
    <message>
        <source>a connection it depends on failed</source>
        <translation>eine Verbindung, von der sie abhängt, ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>the device could not be set up</source>
        <translation>das Gerät konnte nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>the device was removed</source>
        <translation>das Gerät wurde entfernt</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbinde</translation>
    </message>
    <message>
        <source>Authenticating</source>
        <translation>Melde an</translation>
    </message>
    <message>
        <source>Authenticated</source>
        <translation>Angemeldet</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Disconnected: </source>
        <translation>Getrennt: </translation>
    </message>
    <message>
        <source>State </source>
        <translation>Zustand </translation>
    </message>
</context>
<context>
    <name>RegText</name>
    <message>
        <source>a broken character code in a text</source>
        <translation>ein fehlerhafter Zeichencode in einem Text</translation>
    </message>
    <message>
        <source>an unknown escape \%1 in a text</source>
        <translation>eine unbekannte Escape-Folge \%1 in einem Text</translation>
    </message>
    <message>
        <source>a text without its closing quote</source>
        <translation>ein Text ohne schließendes Anführungszeichen</translation>
    </message>
    <message>
        <source>a value name without &quot;=&quot;</source>
        <translation>ein Wertname ohne „=“</translation>
    </message>
    <message>
        <source>characters after the end of a text</source>
        <translation>Zeichen nach dem Ende eines Textes</translation>
    </message>
    <message>
        <source>a number that is not 8 hexadecimal digits</source>
        <translation>eine Zahl, die nicht aus 8 Hexadezimalziffern besteht</translation>
    </message>
    <message>
        <source>binary data that is not a list of two-digit hexadecimal bytes</source>
        <translation>Binärdaten, die keine Liste zweistelliger hexadezimaler Bytes sind</translation>
    </message>
    <message>
        <source>a value of an unknown type</source>
        <translation>ein Wert unbekannten Typs</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>the file is larger than 16 MB</source>
        <translation>die Datei ist größer als 16 MB</translation>
    </message>
    <message>
        <source>the file holds binary data</source>
        <translation>die Datei enthält Binärdaten</translation>
    </message>
    <message>
        <source>the file is not UTF-8 text</source>
        <translation>die Datei ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>a line longer than 1 MB</source>
        <translation>eine Zeile länger als 1 MB</translation>
    </message>
    <message>
        <source>the file does not begin with &quot;%1&quot;</source>
        <translation>die Datei beginnt nicht mit „%1“</translation>
    </message>
    <message>
        <source>a key line without &quot;]&quot;</source>
        <translation>eine Schlüsselzeile ohne „]“</translation>
    </message>
    <message>
        <source>a key outside of %1</source>
        <translation>ein Schlüssel außerhalb von %1</translation>
    </message>
    <message>
        <source>a key nested deeper than %1 levels</source>
        <translation>ein Schlüssel, der tiefer als %1 Ebenen verschachtelt ist</translation>
    </message>
    <message>
        <source>a key with an empty or invalid name</source>
        <translation>ein Schlüssel mit leerem oder ungültigem Namen</translation>
    </message>
    <message>
        <source>more than %1 keys</source>
        <translation>mehr als %1 Schlüssel</translation>
    </message>
    <message>
        <source>a line that is neither a key nor a value</source>
        <translation>eine Zeile, die weder Schlüssel noch Wert ist</translation>
    </message>
    <message>
        <source>a value outside of any key</source>
        <translation>ein Wert außerhalb jedes Schlüssels</translation>
    </message>
    <message>
        <source>more than %1 values</source>
        <translation>mehr als %1 Werte</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>binary data</source>
        <translation>Binärdaten</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>ein Text</translation>
    </message>
    <message>
        <source>the settings file &quot;%1&quot; cannot be read (%2)</source>
        <translation>die Einstellungsdatei „%1“ kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; cannot be read (%2). Pelnoria ends and leaves the file as it is; make it readable and start Pelnoria again.</source>
        <translation>Die Einstellungsdatei „%1“ kann nicht gelesen werden (%2). Pelnoria wird beendet und lässt die Datei unverändert; machen Sie sie lesbar und starten Sie Pelnoria erneut.</translation>
    </message>
    <message>
        <source>it is a link to nothing</source>
        <translation>sie ist eine Verknüpfung ins Leere</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is no regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>the file is larger than 16 MB</source>
        <translation>die Datei ist größer als 16 MB</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be read (%2). It was kept as &quot;%3&quot;, and Pelnoria starts with empty settings.</source>
        <translation>Die Einstellungsdatei „%1“ konnte nicht gelesen werden (%2). Sie wurde als „%3“ aufbewahrt, und Pelnoria startet mit leeren Einstellungen.</translation>
    </message>
    <message>
        <source>the damaged settings file &quot;%1&quot; could not be moved aside</source>
        <translation>die beschädigte Einstellungsdatei „%1“ konnte nicht beiseitegelegt werden</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be read (%2), and it could not be moved aside either. Pelnoria starts with empty settings and leaves the file as it is, so settings changed now are not saved.</source>
        <translation>Die Einstellungsdatei „%1“ konnte nicht gelesen werden (%2) und auch nicht beiseitegelegt werden. Pelnoria startet mit leeren Einstellungen und lässt die Datei unverändert; jetzt geänderte Einstellungen werden daher nicht gespeichert.</translation>
    </message>
    <message>
        <source>The settings could not be saved to &quot;%1&quot;: %2.</source>
        <translation>Die Einstellungen konnten nicht in „%1“ gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; is missing in the key &quot;%2&quot;.</source>
        <translation>Der Wert „%1“ fehlt im Schlüssel „%2“.</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; in the key &quot;%2&quot; holds %3 where %4 belongs.</source>
        <translation>Der Wert „%1“ im Schlüssel „%2“ enthält %3, wo %4 hingehört.</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; in the key &quot;%2&quot; holds %3 bytes where 8 belong.</source>
        <translation>Der Wert „%1“ im Schlüssel „%2“ enthält %3 Byte, wo 8 hingehören.</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; in the key &quot;%2&quot; holds no valid date.</source>
        <translation>Der Wert „%1“ im Schlüssel „%2“ enthält kein gültiges Datum.</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; cannot be written: the key &quot;%2&quot; is read-only.</source>
        <translation>Der Wert „%1“ kann nicht geschrieben werden: Der Schlüssel „%2“ ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; cannot be written: the key &quot;%2&quot; is not open.</source>
        <translation>Der Wert „%1“ kann nicht geschrieben werden: Der Schlüssel „%2“ ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; cannot be written to the key &quot;%2&quot;: it is no valid date.</source>
        <translation>Der Wert „%1“ kann nicht in den Schlüssel „%2“ geschrieben werden: Er ist kein gültiges Datum.</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Die Datei „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read: %2.</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large to be read: it has %2 bytes, and at most %3 are read.</source>
        <translation>Die Datei „%1“ ist zu groß: Sie hat %2 Byte, gelesen werden höchstens %3.</translation>
    </message>
    <message>
        <source>No file is named.</source>
        <translation>Es ist keine Datei angegeben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a plain file (it is a folder, a named pipe or a device), so it is not read.</source>
        <translation>„%1“ ist keine gewöhnliche Datei (sondern ein Ordner, eine benannte Pipe oder ein Gerät) und wird daher nicht gelesen.</translation>
    </message>
</context>
<context>
    <name>ReplyAddress</name>
    <message>
        <source>Nothing selected</source>
        <translation>Nichts ausgewählt</translation>
    </message>
    <message>
        <source>Please select a mail from the list</source>
        <translation>Bitte wählen Sie eine E-Mail aus der Liste aus</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>No mail program could be started for the reply.</source>
        <translation>Für die Antwort konnte kein E-Mail-Programm gestartet werden.</translation>
    </message>
</context>
<context>
    <name>RulePattern</name>
    <message>
        <source>the regular expression uses a back reference (%1), which is not supported</source>
        <translation>der reguläre Ausdruck verwendet eine Rückreferenz (%1), die nicht unterstützt wird</translation>
    </message>
    <message>
        <source>the regular expression uses &quot;%1&quot;: look-ahead, look-behind and atomic groups are not supported (a named group is written (?P&lt;name&gt;...))</source>
        <translation>der reguläre Ausdruck verwendet „%1“: Look-ahead, Look-behind und atomare Gruppen werden nicht unterstützt (eine benannte Gruppe schreibt man (?P&lt;name&gt;...))</translation>
    </message>
    <message>
        <source>the regular expression is too large; repeat less</source>
        <translation>der reguläre Ausdruck ist zu groß; verwenden Sie weniger Wiederholungen</translation>
    </message>
    <message>
        <source>the regular expression is not valid: %1</source>
        <translation>der reguläre Ausdruck ist ungültig: %1</translation>
    </message>
</context>
<context>
    <name>RuleReport</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>1 message</source>
        <translation>1 Nachricht</translation>
    </message>
    <message numerus="yes">
        <source>%n messages</source>
        <translation>
            <numerusform>%n Nachricht</numerusform>
            <numerusform>%n Nachrichten</numerusform>
        </translation>
    </message>
    <message>
        <source>: not applied: </source>
        <translation>: nicht angewandt: </translation>
    </message>
    <message>
        <source> (%1 saved from deletion or marking)</source>
        <translation> (%1 vor Löschen oder Markieren bewahrt)</translation>
    </message>
    <message>
        <source>Would delete %1 (%2), mark %3, keep %4 from other rules</source>
        <translation>Würde %1 (%2) löschen, %3 markieren, %4 vor anderen Regeln bewahren</translation>
    </message>
</context>
<context>
    <name>RuleStore</name>
    <message>
        <source>the action &quot;%1&quot; is not keep, mark or delete</source>
        <translation>die Aktion „%1“ ist weder keep noch mark noch delete</translation>
    </message>
    <message>
        <source>more than %1 conditions</source>
        <translation>mehr als %1 Bedingungen</translation>
    </message>
    <message>
        <source>it has no condition</source>
        <translation>sie hat keine Bedingung</translation>
    </message>
    <message>
        <source>rule %1: more than %2 rules are stored</source>
        <translation>Regel %1: es sind mehr als %2 Regeln gespeichert</translation>
    </message>
    <message>
        <source>rule %1 (&quot;%2&quot;): %3</source>
        <translation>Regel %1 („%2“): %3</translation>
    </message>
    <message>
        <source>The rules key &quot;%1&quot; cannot be created.</source>
        <translation>Der Regelschlüssel „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; cannot be created.</source>
        <translation>Der Schlüssel „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The rule key %1 cannot be created.</source>
        <translation>Der Regelschlüssel %1 kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>SecondStart</name>
    <message>
        <source>Pelnoria already runs for this profile, but its window cannot be shown: </source>
        <translation>Pelnoria läuft bereits für dieses Profil, aber sein Fenster kann nicht gezeigt werden: </translation>
    </message>
    <message>
        <source>no session bus answers (%1).</source>
        <translation>kein Sitzungsbus antwortet (%1).</translation>
    </message>
    <message>
        <source>it is not on the session bus as %1.</source>
        <translation>es ist nicht als %1 auf dem Sitzungsbus.</translation>
    </message>
    <message>
        <source>%1 on the session bus is the copy of another profile.</source>
        <translation>%1 auf dem Sitzungsbus gehört zu einem anderen Profil.</translation>
    </message>
</context>
<context>
    <name>SettingsPages</name>
    <message>
        <source>Start Pelnoria when I log in</source>
        <translation>Pelnoria bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Stop downloading after</source>
        <translation>Download beenden nach</translation>
    </message>
    <message>
        <source>kbytes</source>
        <translation>KByte</translation>
    </message>
    <message>
        <source>Default Save/Open Extension:</source>
        <translation>Standard-Dateiendung zum Speichern/Öffnen:</translation>
    </message>
    <message>
        <source>Note that &quot;message is not complete&quot; if necessary</source>
        <translation>Bei Bedarf „Nachricht ist unvollständig“ vermerken</translation>
    </message>
    <message>
        <source>Stop downloading when attachment detected</source>
        <translation>Download beenden, sobald ein Anhang erkannt wird</translation>
    </message>
    <message>
        <source>Automatically open message</source>
        <translation>Nachricht automatisch öffnen</translation>
    </message>
    <message>
        <source>Check for new &amp;mail all</source>
        <translation>Auf neue E-&amp;Mails prüfen alle</translation>
    </message>
    <message>
        <source>minutes.</source>
        <translation>Minuten.</translation>
    </message>
    <message>
        <source>Don&apos;t connect modem automatically for Autocheck</source>
        <translation>Für die automatische Prüfung nicht selbst über das Modem verbinden</translation>
    </message>
    <message>
        <source>&amp;Flash tray icon on new mail</source>
        <translation>Symbol im Infobereich bei neuer E-Mail &amp;blinken lassen</translation>
    </message>
    <message>
        <source>&amp;Show Inbox Notfier on new mail</source>
        <translation>Posteingangsmelder bei neuer E-Mail &amp;zeigen</translation>
    </message>
    <message>
        <source>Play sound on new mail</source>
        <translation>Bei neuer E-Mail einen Klang abspielen</translation>
    </message>
    <message>
        <source>Announce new mail in a desktop &amp;notification</source>
        <translation>Neue E-Mail in einer &amp;Desktop-Benachrichtigung melden</translation>
    </message>
    <message>
        <source>Sound Settings</source>
        <translation>Klangeinstellungen</translation>
    </message>
    <message>
        <source>Use sound settings of current Inbox Notifier skin</source>
        <translation>Klangeinstellungen des aktuellen Skins des Posteingangsmelders verwenden</translation>
    </message>
    <message>
        <source>Define own sound settings:</source>
        <translation>Eigene Klangeinstellungen:</translation>
    </message>
    <message>
        <source>Se&amp;lect...</source>
        <translation>Au&amp;swählen …</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Testen</translation>
    </message>
    <message>
        <source>Look for program update every</source>
        <translation>Nach Programmaktualisierungen suchen alle</translation>
    </message>
    <message>
        <source>days.</source>
        <translation>Tage.</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>&amp;Network connection (LAN)</source>
        <translation>&amp;Netzwerkverbindung (LAN)</translation>
    </message>
    <message>
        <source>Modem connection</source>
        <translation>Modemverbindung</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>A&amp;dd...</source>
        <translation>&amp;Hinzufügen …</translation>
    </message>
    <message>
        <source>&amp;Program Settings</source>
        <translation>Programm&amp;einstellungen</translation>
    </message>
    <message>
        <source>&amp;Email Preview</source>
        <translation>E-Mail-&amp;Vorschau</translation>
    </message>
    <message>
        <source>Auto&amp;Check</source>
        <translation>Automatisch &amp;prüfen</translation>
    </message>
    <message>
        <source>Auto&amp;Update</source>
        <translation>Automatisch a&amp;ktualisieren</translation>
    </message>
    <message>
        <source>&amp;Autodial</source>
        <translation>Automatisch &amp;wählen</translation>
    </message>
    <message>
        <source>File to play:</source>
        <translation>Abzuspielende Datei:</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>Wiederholen:</translation>
    </message>
    <message>
        <source>times.</source>
        <translation>Mal.</translation>
    </message>
    <message>
        <source>Pause between cycles:</source>
        <translation>Pause zwischen den Durchgängen:</translation>
    </message>
    <message>
        <source>miliseconds.</source>
        <translation>Millisekunden.</translation>
    </message>
    <message>
        <source>Dial-up connection for internet access:</source>
        <translation>Wählverbindung für den Internetzugang:</translation>
    </message>
    <message>
        <source>No dial-up connection found on this system</source>
        <translation>Auf diesem System wurde keine Wählverbindung gefunden</translation>
    </message>
</context>
<context>
    <name>ShortcutLink</name>
    <message>
        <source>The value of %1 holds an escape that is not allowed.</source>
        <translation>Der Wert von %1 enthält eine unzulässige Escape-Folge.</translation>
    </message>
    <message>
        <source>The value of %1 is no number from 0 to 65535.</source>
        <translation>Der Wert von %1 ist keine Zahl von 0 bis 65535.</translation>
    </message>
    <message>
        <source>Unable to open link file</source>
        <translation>Die Verknüpfungsdatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>: there is no such file.</source>
        <translation>: Diese Datei gibt es nicht.</translation>
    </message>
    <message>
        <source>: the file is too large for a desktop entry.</source>
        <translation>: Die Datei ist zu groß für einen Desktop-Eintrag.</translation>
    </message>
    <message>
        <source>: this is no desktop entry.</source>
        <translation>: Dies ist kein Desktop-Eintrag.</translation>
    </message>
    <message>
        <source>Error in getting Target</source>
        <translation>Fehler beim Ermitteln des Ziels</translation>
    </message>
    <message>
        <source>: its Exec line cannot be read.</source>
        <translation>: Seine Exec-Zeile kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Unable to create .lnk file</source>
        <translation>Der Autostart-Eintrag kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>SkinAboutTexts</name>
    <message>
        <source>Comments from the author: </source>
        <translation>Anmerkungen des Autors: </translation>
    </message>
</context>
<context>
    <name>SkinInfo</name>
    <message>
        <source>No comments found</source>
        <translation>Keine Anmerkungen gefunden</translation>
    </message>
</context>
<context>
    <name>SkinLoader</name>
    <message>
        <source>the picture %1 given for %2 cannot be used: %3</source>
        <translation>das für %2 angegebene Bild %1 kann nicht verwendet werden: %3</translation>
    </message>
    <message>
        <source>the picture %1 given for %2 cannot be read: %3</source>
        <translation>das für %2 angegebene Bild %1 kann nicht gelesen werden: %3</translation>
    </message>
    <message>
        <source>its pictures together need more than %1 MiB of memory</source>
        <translation>seine Bilder brauchen zusammen mehr als %1 MiB Speicher</translation>
    </message>
    <message>
        <source>Count in [%1] is %2, but it must lie between 0 and %3</source>
        <translation>Count in [%1] ist %2, muss aber zwischen 0 und %3 liegen</translation>
    </message>
    <message>
        <source>entry %1 of [%2] has %3 fields, but at least %4 are needed: %5</source>
        <translation>Eintrag %1 von [%2] hat %3 Felder, nötig sind aber mindestens %4: %5</translation>
    </message>
    <message>
        <source>field %1 (%2) of entry %3 of [%4] is %5, which is not a whole number of 32 bits (decimal, or &quot;$&quot; and hexadecimal digits, without blanks)</source>
        <translation>Feld %1 (%2) von Eintrag %3 von [%4] ist %5, also keine ganze Zahl mit 32 Bit (dezimal oder „$“ und Hexadezimalziffern, ohne Leerzeichen)</translation>
    </message>
    <message>
        <source>%1 (given by %2)</source>
        <translation>%1 (angegeben durch %2)</translation>
    </message>
    <message>
        <source>its default</source>
        <translation>seine Voreinstellung</translation>
    </message>
    <message>
        <source>Ver in [Version] is %1, but a skin with hot areas must have Ver 140 or 150</source>
        <translation>Ver in [Version] ist %1, aber ein Skin mit aktiven Bereichen muss Ver 140 oder 150 haben</translation>
    </message>
    <message>
        <source>the thumb of track bar %1</source>
        <translation>der Regler von Schieberegler %1</translation>
    </message>
    <message>
        <source>the dragged thumb of track bar %1</source>
        <translation>der gezogene Regler von Schieberegler %1</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the mask picture %1 cannot be made into a window outline: %2</source>
        <translation>aus dem Maskenbild %1 lässt sich kein Fensterumriss machen: %2</translation>
    </message>
    <message>
        <source>The skin &quot;%1&quot; cannot be loaded: %2.</source>
        <translation>Der Skin „%1“ kann nicht geladen werden: %2.</translation>
    </message>
    <message>
        <source>The skin &quot;%1&quot; cannot be loaded: there is not enough memory.</source>
        <translation>Der Skin „%1“ kann nicht geladen werden: Es ist nicht genug Speicher frei.</translation>
    </message>
</context>
<context>
    <name>SkinPicture</name>
    <message>
        <source>it is a metafile, and metafile pictures cannot be shown here</source>
        <translation>es ist eine Metadatei, und Metadatei-Bilder können hier nicht gezeigt werden</translation>
    </message>
    <message>
        <source>its name has no extension that tells its picture type</source>
        <translation>sein Name hat keine Endung, die den Bildtyp angibt</translation>
    </message>
    <message>
        <source>pictures of the type &quot;.%1&quot; cannot be read</source>
        <translation>Bilder des Typs „.%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>it is %1 × %2 pixels, more than the %3 × %3 pixels or %4 MiB a skin picture may have</source>
        <translation>es hat %1 × %2 Pixel, mehr als die %3 × %3 Pixel oder %4 MiB, die ein Skin-Bild haben darf</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>der Name ist leer</translation>
    </message>
    <message>
        <source>it names a place outside the skin&apos;s folder</source>
        <translation>er nennt einen Ort außerhalb des Skin-Ordners</translation>
    </message>
    <message>
        <source>the skin&apos;s folder cannot be found</source>
        <translation>der Skin-Ordner wurde nicht gefunden</translation>
    </message>
    <message>
        <source>no such file is in the skin&apos;s folder</source>
        <translation>diese Datei gibt es im Skin-Ordner nicht</translation>
    </message>
    <message>
        <source>it leads outside the skin&apos;s folder through a link</source>
        <translation>er führt über eine Verknüpfung aus dem Skin-Ordner hinaus</translation>
    </message>
    <message>
        <source>it names a folder, not a picture file</source>
        <translation>er nennt einen Ordner, keine Bilddatei</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the file has %1 bytes, more than the %2 MiB a skin picture file may have</source>
        <translation>die Datei hat %1 Byte, mehr als die %2 MiB, die eine Skin-Bilddatei haben darf</translation>
    </message>
    <message>
        <source>it cannot be decoded as a %1 picture (%2)</source>
        <translation>es kann nicht als %1-Bild gelesen werden (%2)</translation>
    </message>
    <message>
        <source>there is not enough memory to hold it</source>
        <translation>es ist nicht genug Speicher dafür frei</translation>
    </message>
</context>
<context>
    <name>SkinRegion</name>
    <message>
        <source>its outline is too finely broken up (more than %1 pieces)</source>
        <translation>sein Umriss ist zu fein zerteilt (mehr als %1 Teile)</translation>
    </message>
</context>
<context>
    <name>StartWithDesktop</name>
    <message>
        <source>Unable to create .lnk file</source>
        <translation>Der Autostart-Eintrag kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Unable to delete link file</source>
        <translation>Der Autostart-Eintrag kann nicht gelöscht werden</translation>
    </message>
</context>
<context>
    <name>StatusNotifierItem</name>
    <message>
        <source>No session bus was found for the tray icon.</source>
        <translation>Für das Symbol im Infobereich wurde kein Sitzungsbus gefunden.</translation>
    </message>
    <message>
        <source>The tray icon cannot be put on the session bus: %1</source>
        <translation>Das Symbol im Infobereich kann nicht auf den Sitzungsbus gebracht werden: %1</translation>
    </message>
    <message>
        <source>The tray icon&apos;s name %1 cannot be taken: %2</source>
        <translation>Der Name %1 des Symbols im Infobereich kann nicht belegt werden: %2</translation>
    </message>
</context>
<context>
    <name>TXJustOne</name>
    <message>
        <source>Pelnoria is already running for this profile.</source>
        <translation>Pelnoria läuft bereits für dieses Profil.</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>ihr Ordner existiert nicht</translation>
    </message>
    <message>
        <source>its folder is not writable</source>
        <translation>ihr Ordner ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>the system refused it</source>
        <translation>das System hat es verweigert</translation>
    </message>
    <message>
        <source>The lock file &quot;%1&quot; cannot be created: %2.</source>
        <translation>Die Sperrdatei „%1“ kann nicht angelegt werden: %2.</translation>
    </message>
</context>
<context>
    <name>TmMail</name>
    <message>
        <source>The mail server %1 did not finish the TLS handshake within %2 seconds.</source>
        <translation>Der E-Mail-Server %1 hat den TLS-Handshake nicht innerhalb von %2 Sekunden abgeschlossen.</translation>
    </message>
    <message>
        <source>The mail server %1 could not be reached within %2 seconds.</source>
        <translation>Der E-Mail-Server %1 war innerhalb von %2 Sekunden nicht erreichbar.</translation>
    </message>
    <message>
        <source>Not connected to the mail server %1.</source>
        <translation>Nicht mit dem E-Mail-Server %1 verbunden.</translation>
    </message>
    <message>
        <source>There is no message %1 on the mail server %2 (it holds %3).</source>
        <translation>Auf dem E-Mail-Server %2 gibt es keine Nachricht %1 (er enthält %3).</translation>
    </message>
    <message>
        <source>No mail server is set for this account.</source>
        <translation>Für dieses Konto ist kein E-Mail-Server eingetragen.</translation>
    </message>
    <message>
        <source>The login name or password for %1 holds a line break, which POP3 cannot carry.</source>
        <translation>Der Anmeldename oder das Passwort für %1 enthält einen Zeilenumbruch, den POP3 nicht übertragen kann.</translation>
    </message>
    <message>
        <source>The access token for %1 is empty or holds a control character.</source>
        <translation>Das Zugriffstoken für %1 ist leer oder enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no message number.</source>
        <translation>„%1“ ist keine Nachrichtennummer.</translation>
    </message>
    <message>
        <source>The connection to the mail server %1 ended before QUIT; the messages marked for deletion are still there.</source>
        <translation>Die Verbindung zum E-Mail-Server %1 endete vor QUIT; die zum Löschen markierten Nachrichten sind noch da.</translation>
    </message>
    <message>
        <source>The connection was ended by an abort.</source>
        <translation>Die Verbindung wurde durch einen Abbruch beendet.</translation>
    </message>
    <message>
        <source>Unknown mail action %1.</source>
        <translation>Unbekannte E-Mail-Aktion %1.</translation>
    </message>
    <message>
        <source>The mail server %1 did not send its greeting within %2 seconds.</source>
        <translation>Der E-Mail-Server %1 hat seine Begrüßung nicht innerhalb von %2 Sekunden gesendet.</translation>
    </message>
    <message>
        <source>The mail server %1 did not answer within %2 seconds.</source>
        <translation>Der E-Mail-Server %1 hat nicht innerhalb von %2 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source> The session did not end properly; messages marked for deletion may still be there.</source>
        <translation> Die Sitzung wurde nicht ordnungsgemäß beendet; zum Löschen markierte Nachrichten sind vielleicht noch da.</translation>
    </message>
    <message>
        <source>The mail server %1 %2; the connection was ended.</source>
        <translation>Der E-Mail-Server %1 %2; die Verbindung wurde beendet.</translation>
    </message>
    <message>
        <source>The connection to the mail server %1 is not secure: %2</source>
        <translation>Die Verbindung zum E-Mail-Server %1 ist nicht sicher: %2</translation>
    </message>
    <message>
        <source>The mail server %1 refused the connection.</source>
        <translation>Der E-Mail-Server %1 hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>The mail server %1 was not found.</source>
        <translation>Der E-Mail-Server %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The mail server %1 closed the connection before it confirmed the end of the session; messages marked for deletion may still be there.</source>
        <translation>Der E-Mail-Server %1 hat die Verbindung geschlossen, bevor er das Ende der Sitzung bestätigt hat; zum Löschen markierte Nachrichten sind vielleicht noch da.</translation>
    </message>
    <message>
        <source>The mail server %1 closed the connection.</source>
        <translation>Der E-Mail-Server %1 hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>The connection to the mail server %1 was lost: %2</source>
        <translation>Die Verbindung zum E-Mail-Server %1 ist abgebrochen: %2</translation>
    </message>
    <message>
        <source>sent a line of more than 1 MiB</source>
        <translation>hat eine Zeile von mehr als 1 MiB gesendet</translation>
    </message>
    <message>
        <source>sent a reply line of more than 8 KiB</source>
        <translation>hat eine Antwortzeile von mehr als 8 KiB gesendet</translation>
    </message>
    <message>
        <source>sent data nobody asked for</source>
        <translation>hat unangeforderte Daten gesendet</translation>
    </message>
    <message>
        <source>did not greet as a POP3 server (&quot;%1&quot;)</source>
        <translation>hat nicht wie ein POP3-Server gegrüßt („%1“)</translation>
    </message>
    <message>
        <source>sent a reply that is not POP3 (&quot;%1&quot;)</source>
        <translation>hat eine Antwort gesendet, die kein POP3 ist („%1“)</translation>
    </message>
    <message>
        <source>sent more than %1 capability lines</source>
        <translation>hat mehr als %1 Fähigkeitszeilen gesendet</translation>
    </message>
    <message>
        <source>listed more messages than it holds</source>
        <translation>hat mehr Nachrichten aufgelistet, als er enthält</translation>
    </message>
    <message>
        <source>sent a message size that cannot be right (&quot;%1&quot;)</source>
        <translation>hat eine Nachrichtengröße gesendet, die nicht stimmen kann („%1“)</translation>
    </message>
    <message>
        <source>listed message %1 of %2</source>
        <translation>hat Nachricht %1 von %2 aufgelistet</translation>
    </message>
    <message>
        <source>sent more unique ids than it holds messages</source>
        <translation>hat mehr eindeutige Kennungen gesendet, als er Nachrichten enthält</translation>
    </message>
    <message>
        <source>sent an invalid unique id (&quot;%1&quot;)</source>
        <translation>hat eine ungültige eindeutige Kennung gesendet („%1“)</translation>
    </message>
    <message>
        <source>sent a unique id for message %1 of %2</source>
        <translation>hat eine eindeutige Kennung für Nachricht %1 von %2 gesendet</translation>
    </message>
    <message>
        <source>sent more of message %1 than its listed size</source>
        <translation>hat von Nachricht %1 mehr gesendet, als ihre aufgelistete Größe</translation>
    </message>
    <message>
        <source>sent a message header of more than 4 MiB</source>
        <translation>hat einen Nachrichtenkopf von mehr als 4 MiB gesendet</translation>
    </message>
    <message>
        <source>The mail server %1 refused STLS (&quot;%2&quot;); this account allows no unencrypted connection.</source>
        <translation>Der E-Mail-Server %1 hat STLS abgelehnt („%2“); dieses Konto erlaubt keine unverschlüsselte Verbindung.</translation>
    </message>
    <message>
        <source>sent data after agreeing to STLS</source>
        <translation>hat nach der Zusage zu STLS Daten gesendet</translation>
    </message>
    <message>
        <source>The mail server %1 refused the login name (&quot;%2&quot;).</source>
        <translation>Der E-Mail-Server %1 hat den Anmeldenamen abgelehnt („%2“).</translation>
    </message>
    <message>
        <source>asked for more than the log-on credentials</source>
        <translation>hat mehr als die Anmeldedaten verlangt</translation>
    </message>
    <message>
        <source>The mail server %1 refused the log-on (&quot;%2&quot;).</source>
        <translation>Der E-Mail-Server %1 hat die Anmeldung abgelehnt („%2“).</translation>
    </message>
    <message>
        <source> It answered the access token with: %1</source>
        <translation> Auf das Zugriffstoken antwortete er: %1</translation>
    </message>
    <message>
        <source>The mail server %1 refused to count the messages (&quot;%2&quot;).</source>
        <translation>Der E-Mail-Server %1 hat das Zählen der Nachrichten verweigert („%2“).</translation>
    </message>
    <message>
        <source>sent a message count that cannot be right (&quot;%1&quot;)</source>
        <translation>hat eine Nachrichtenanzahl gesendet, die nicht stimmen kann („%1“)</translation>
    </message>
    <message>
        <source>The mail server %1 refused to list the messages (&quot;%2&quot;).</source>
        <translation>Der E-Mail-Server %1 hat das Auflisten der Nachrichten verweigert („%2“).</translation>
    </message>
    <message>
        <source>The mail server %1 refused to send message %2 (&quot;%3&quot;).</source>
        <translation>Der E-Mail-Server %1 hat das Senden der Nachricht %2 verweigert („%3“).</translation>
    </message>
    <message>
        <source>The mail server %1 refused to delete message %2 (&quot;%3&quot;).</source>
        <translation>Der E-Mail-Server %1 hat das Löschen der Nachricht %2 verweigert („%3“).</translation>
    </message>
    <message>
        <source>The mail server %1 did not end the session properly (&quot;%2&quot;); messages marked for deletion may still be there.</source>
        <translation>Der E-Mail-Server %1 hat die Sitzung nicht ordnungsgemäß beendet („%2“); zum Löschen markierte Nachrichten sind vielleicht noch da.</translation>
    </message>
    <message>
        <source>The mail server %1 does not offer STLS; this account allows no unencrypted connection.</source>
        <translation>Der E-Mail-Server %1 bietet kein STLS an; dieses Konto erlaubt keine unverschlüsselte Verbindung.</translation>
    </message>
    <message>
        <source>The mail server %1 does not offer the %2 log-on that this account is set to use.</source>
        <translation>Der E-Mail-Server %1 bietet die Anmeldung %2 nicht an, die für dieses Konto eingestellt ist.</translation>
    </message>
    <message>
        <source>The mailbox on the mail server %1 changed while its headers were read; check again.</source>
        <translation>Das Postfach auf dem E-Mail-Server %1 hat sich geändert, während seine Kopfzeilen gelesen wurden; prüfen Sie erneut.</translation>
    </message>
</context>
<context>
    <name>TmRAS</name>
    <message>
        <source>not permitted to start the connection</source>
        <translation>keine Berechtigung, die Verbindung aufzubauen</translation>
    </message>
    <message>
        <source>the connection profile was not found</source>
        <translation>das Verbindungsprofil wurde nicht gefunden</translation>
    </message>
    <message>
        <source>no device can carry the connection</source>
        <translation>kein Gerät kann die Verbindung herstellen</translation>
    </message>
    <message>
        <source>NetworkManager did not answer</source>
        <translation>NetworkManager hat nicht geantwortet</translation>
    </message>
    <message>
        <source>NetworkManager could not start the connection</source>
        <translation>NetworkManager konnte die Verbindung nicht aufbauen</translation>
    </message>
    <message>
        <source>Disconnected: </source>
        <translation>Getrennt: </translation>
    </message>
    <message>
        <source>no dial-up connection was loaded</source>
        <translation>es wurde keine Wählverbindung geladen</translation>
    </message>
</context>
<context>
    <name>TpvlUrl</name>
    <message>
        <source>Couldn&apos;t launch default browser</source>
        <translation>Der Standard-Browser konnte nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>UpdateReminder</name>
    <message>
        <source>Free Web Update</source>
        <translation>Kostenlose Aktualisierung</translation>
    </message>
    <message>
        <source> has detected that it is time to check for an AutoUpdate. Do you want to check now?</source>
        <translation> hat festgestellt, dass es Zeit ist, nach einer Aktualisierung zu suchen. Möchten Sie jetzt suchen?</translation>
    </message>
</context>
<context>
    <name>UpdateSignature</name>
    <message>
        <source>This copy of Pelnoria holds no key to check downloads with.</source>
        <translation>Diese Pelnoria-Kopie hat keinen Schlüssel, um Downloads zu prüfen.</translation>
    </message>
    <message>
        <source>No signature could be retrieved for it.</source>
        <translation>Es konnte keine Signatur dafür abgerufen werden.</translation>
    </message>
    <message>
        <source>Its signature file holds no valid signature.</source>
        <translation>Ihre Signaturdatei enthält keine gültige Signatur.</translation>
    </message>
    <message>
        <source>Its signature does not match: the file is not the one that was published.</source>
        <translation>Ihre Signatur passt nicht: Die Datei ist nicht die veröffentlichte.</translation>
    </message>
    <message>
        <source>The downloaded file could not be read.</source>
        <translation>Die heruntergeladene Datei konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>pelnoria::AccountListing</name>
    <message>
        <source>Connecting to </source>
        <translation>Verbinde mit </translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Breche ab …</translation>
    </message>
    <message>
        <source>Retrieving Message #</source>
        <translation>Hole Nachricht Nr. </translation>
    </message>
    <message>
        <source>Retrieving #</source>
        <translation>Hole Nr. </translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>Trenne …</translation>
    </message>
    <message>
        <source>Error while connecting to mail server</source>
        <translation>Fehler beim Verbinden mit dem E-Mail-Server</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message numerus="yes">
        <source>%n mail found</source>
        <translation>
            <numerusform>%n E-Mail gefunden</numerusform>
            <numerusform>%n E-Mails gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source>No mail waiting</source>
        <translation>Keine E-Mail wartet</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Trenne</translation>
    </message>
    <message>
        <source>: the mail server cannot send headers alone; each message is read up to its header, and a long one on a connection of its own.</source>
        <translation>: Der E-Mail-Server kann keine Kopfzeilen allein senden; jede Nachricht wird bis zu ihrem Kopf gelesen, eine lange über eine eigene Verbindung.</translation>
    </message>
    <message>
        <source> Trying to disconnect.</source>
        <translation> Versuche zu trennen.</translation>
    </message>
    <message>
        <source> Trying to abort.</source>
        <translation> Versuche abzubrechen.</translation>
    </message>
</context>
<context>
    <name>pelnoria::CheckCycle</name>
    <message>
        <source>Missing Settings:</source>
        <translation>Fehlende Einstellungen:</translation>
    </message>
    <message>
        <source>No email account settings found. Please set up a new account or import one.</source>
        <translation>Keine E-Mail-Konten gefunden. Bitte richten Sie ein neues Konto ein oder importieren Sie eines.</translation>
    </message>
    <message>
        <source>No Active Email Account:</source>
        <translation>Kein aktives E-Mail-Konto:</translation>
    </message>
    <message>
        <source>No active email accounts found. Please set up and/or activate one.</source>
        <translation>Keine aktiven E-Mail-Konten gefunden. Bitte richten Sie eines ein und/oder aktivieren Sie es.</translation>
    </message>
    <message>
        <source>Waiting for the desktop keyring to give the password of </source>
        <translation>Warte auf das Passwort von </translation>
    </message>
    <message>
        <source> (it may ask to be unlocked) ...</source>
        <translation> aus dem Schlüsselbund des Desktops (er fragt vielleicht nach dem Entsperren) …</translation>
    </message>
    <message>
        <source>: the desktop keyring holds no password for this account.</source>
        <translation>: Der Schlüsselbund des Desktops enthält kein Passwort für dieses Konto.</translation>
    </message>
    <message>
        <source>No internet connection could be established</source>
        <translation>Es konnte keine Internetverbindung hergestellt werden</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Connecting to </source>
        <translation>Verbinde mit </translation>
    </message>
    <message>
        <source>Running the password command of </source>
        <translation>Starte den Passwortbefehl für </translation>
    </message>
    <message>
        <source>it did not answer within %1 seconds (it may be waiting to be unlocked).</source>
        <translation>er hat nicht innerhalb von %1 Sekunden geantwortet (vielleicht wartet er darauf, entsperrt zu werden).</translation>
    </message>
    <message>
        <source> keeps the password of </source>
        <translation> bewahrt das Passwort von </translation>
    </message>
    <message>
        <source> in the desktop keyring and cannot get it:</source>
        <translation> im Schlüsselbund des Desktops auf und kann es nicht abrufen:</translation>
    </message>
    <message>
        <source>Yes: ask the keyring again (unlock it first if it is locked).</source>
        <translation>Ja: Den Schlüsselbund erneut fragen (vorher entsperren, falls er gesperrt ist).</translation>
    </message>
    <message>
        <source>No: type the password now and keep it in </source>
        <translation>Nein: Das Passwort jetzt eingeben und stattdessen in der Einstellungsdatei von </translation>
    </message>
    <message>
        <source>&apos;s own settings file instead.</source>
        <translation> aufbewahren.</translation>
    </message>
    <message>
        <source>Cancel: leave the account out for now.</source>
        <translation>Abbrechen: Das Konto vorerst auslassen.</translation>
    </message>
    <message>
        <source>Desktop Keyring:</source>
        <translation>Schlüsselbund des Desktops:</translation>
    </message>
    <message>
        <source>No POP server specified</source>
        <translation>Kein POP-Server angegeben</translation>
    </message>
    <message>
        <source>No login name specified</source>
        <translation>Kein Anmeldename angegeben</translation>
    </message>
    <message>
        <source>No password specified</source>
        <translation>Kein Passwort angegeben</translation>
    </message>
    <message>
        <source> cannot proceed without the following information:</source>
        <translation> kann ohne die folgenden Angaben nicht fortfahren:</translation>
    </message>
    <message>
        <source> Please complete this in the following window and try again.</source>
        <translation> Bitte ergänzen Sie sie im folgenden Fenster und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Error while connecting to mail server</source>
        <translation>Fehler beim Verbinden mit dem E-Mail-Server</translation>
    </message>
    <message>
        <source>User abort request</source>
        <translation>Abbruch durch den Benutzer angefordert</translation>
    </message>
    <message>
        <source>User abort</source>
        <translation>Abbruch durch den Benutzer</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Breche ab …</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nichts ausgewählt</translation>
    </message>
    <message>
        <source>Please select a mail from the list</source>
        <translation>Bitte wählen Sie eine E-Mail aus der Liste aus</translation>
    </message>
    <message>
        <source>Account %1 has changed since the last check; nothing deleted there</source>
        <translation>Konto %1 hat sich seit der letzten Prüfung geändert; dort wurde nichts gelöscht</translation>
    </message>
    <message>
        <source>Deleting from account %1 of %2: %3</source>
        <translation>Lösche aus Konto %1 von %2: %3</translation>
    </message>
    <message>
        <source>Updating List...</source>
        <translation>Aktualisiere die Liste …</translation>
    </message>
    <message>
        <source>Retrieving Message #</source>
        <translation>Hole Nachricht Nr. </translation>
    </message>
    <message>
        <source>Retrieving #</source>
        <translation>Hole Nr. </translation>
    </message>
    <message>
        <source> Account:</source>
        <translation> Konto:</translation>
    </message>
    <message>
        <source>Marking </source>
        <translation>Markiere </translation>
    </message>
    <message>
        <source>Confirming message </source>
        <translation>Bestätige Nachricht </translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>Trenne …</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message numerus="yes">
        <source>%n mail found</source>
        <translation>
            <numerusform>%n E-Mail gefunden</numerusform>
            <numerusform>%n E-Mails gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source>No mail waiting</source>
        <translation>Keine E-Mail wartet</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Trenne</translation>
    </message>
    <message>
        <source>: the mail server cannot send headers alone; each message is read up to its header, and a long one on a connection of its own.</source>
        <translation>: Der E-Mail-Server kann keine Kopfzeilen allein senden; jede Nachricht wird bis zu ihrem Kopf gelesen, eine lange über eine eigene Verbindung.</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>No message found</source>
        <translation>Keine Nachricht gefunden</translation>
    </message>
    <message>
        <source>1 message found</source>
        <translation>1 Nachricht gefunden</translation>
    </message>
    <message numerus="yes">
        <source>%n messages found</source>
        <translation>
            <numerusform>%n Nachricht gefunden</numerusform>
            <numerusform>%n Nachrichten gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source> Trying to disconnect.</source>
        <translation> Versuche zu trennen.</translation>
    </message>
    <message>
        <source> Trying to abort.</source>
        <translation> Versuche abzubrechen.</translation>
    </message>
    <message>
        <source>Skipped message </source>
        <translation>Übersprungen: Nachricht </translation>
    </message>
    <message>
        <source>: no longer on the server</source>
        <translation>: nicht mehr auf dem Server</translation>
    </message>
    <message>
        <source>: could not be confirmed on the server</source>
        <translation>: konnte auf dem Server nicht bestätigt werden</translation>
    </message>
    <message>
        <source>Message %1 Account:%2 is now message %3 on the server</source>
        <translation>Nachricht %1 Konto:%2 ist jetzt Nachricht %3 auf dem Server</translation>
    </message>
</context>
<context>
    <name>pelnoria::HttpRequest</name>
    <message>
        <source>The server did not answer in time</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The server did not send everything within %1 seconds</source>
        <translation>Der Server hat nicht alles innerhalb von %1 Sekunden gesendet</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>Die Datei konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The server sent more than %1 bytes</source>
        <translation>Der Server hat mehr als %1 Byte gesendet</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Zu viele Weiterleitungen</translation>
    </message>
    <message>
        <source>The server redirected to an address that is not as safe</source>
        <translation>Der Server hat auf eine weniger sichere Adresse weitergeleitet</translation>
    </message>
    <message>
        <source>The server answered with status %1</source>
        <translation>Der Server hat mit dem Status %1 geantwortet</translation>
    </message>
</context>
<context>
    <name>pelnoria::ImapPushWatcher</name>
    <message>
        <source>The mail server ended the connection.</source>
        <translation>Der E-Mail-Server hat die Verbindung beendet.</translation>
    </message>
</context>
<context>
    <name>pelnoria::InboxAdArea</name>
    <message>
        <source>This application is ad-supported</source>
        <translation>Diese Anwendung wird durch Werbung finanziert</translation>
    </message>
</context>
<context>
    <name>pelnoria::InboxListModel</name>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Attachment</source>
        <translation>Anhang</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
</context>
<context>
    <name>pelnoria::InboxListView</name>
    <message>
        <source>Inbox list</source>
        <translation>Posteingangsliste</translation>
    </message>
</context>
<context>
    <name>pelnoria::InboxStatusArea</name>
    <message>
        <source>Show or hide the activity list</source>
        <translation>Aktivitätsliste zeigen oder ausblenden</translation>
    </message>
    <message>
        <source>&lt;qt&gt;These accounts could not be checked:&lt;br&gt;</source>
        <translation>&lt;qt&gt;Diese Konten konnten nicht geprüft werden:&lt;br&gt;</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Beschäftigt</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>No account failed</source>
        <translation>Kein Konto ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Some accounts could not be checked</source>
        <translation>Einige Konten konnten nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Hide the activity list</source>
        <translation>Aktivitätsliste ausblenden</translation>
    </message>
    <message>
        <source>Show the activity list</source>
        <translation>Aktivitätsliste einblenden</translation>
    </message>
    <message>
        <source>Check progress</source>
        <translation>Fortschritt des Abrufs</translation>
    </message>
    <message>
        <source>%1 of %2 messages listed</source>
        <translation>%1 von %2 Nachrichten aufgelistet</translation>
    </message>
</context>
<context>
    <name>pelnoria::ProgramAutomation</name>
    <message>
        <source>The announced message is no longer on the server.</source>
        <translation>Die gemeldete Nachricht ist nicht mehr auf dem Server.</translation>
    </message>
    <message>
        <source>The message cannot be previewed while Pelnoria is busy.</source>
        <translation>Die Vorschau ist nicht möglich, solange Pelnoria beschäftigt ist.</translation>
    </message>
    <message>
        <source>The announced messages were not deleted: Pelnoria is busy.</source>
        <translation>Die gemeldeten Nachrichten wurden nicht gelöscht: Pelnoria ist beschäftigt.</translation>
    </message>
    <message>
        <source>The announced messages are no longer on the server.</source>
        <translation>Die gemeldeten Nachrichten sind nicht mehr auf dem Server.</translation>
    </message>
</context>
<context>
    <name>pelnoria::PushPolicy</name>
    <message>
        <source>Waiting for the network.</source>
        <translation>Warte auf das Netzwerk.</translation>
    </message>
    <message>
        <source>Reconnecting in %1 s</source>
        <translation>Neue Verbindung in %1 s</translation>
    </message>
    <message>
        <source>Reconnecting in %1 min</source>
        <translation>Neue Verbindung in %1 min</translation>
    </message>
    <message>
        <source>%1 New mail is not watched for until the next check.</source>
        <translation>%1 Bis zur nächsten Prüfung wird nicht auf neue E-Mails geachtet.</translation>
    </message>
</context>
<context>
    <name>pelnoria::TAboutBoxFrm</name>
    <message>
        <source>About Quorvane Pelnoria</source>
        <translation>Über Quorvane Pelnoria</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Made by Quorvane, freeware edition.</source>
        <translation>Von Quorvane, Freeware-Ausgabe.</translation>
    </message>
    <message>
        <source>Pelnoria is freeware: you may use it and pass it on free of charge. The terms are in the licence file that comes with the program.</source>
        <translation>Pelnoria ist Freeware: Sie dürfen es kostenlos benutzen und weitergeben. Die Bedingungen stehen in der Lizenzdatei, die dem Programm beiliegt.</translation>
    </message>
    <message>
        <source>&amp;Program description...</source>
        <translation>&amp;Programmbeschreibung …</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>pelnoria::TAccountEditForm</name>
    <message>
        <source>Move the mouse cursor over the input boxes to get a tip on what to fill in. More detailed instructions, the FAQ on Pelnoria, are on our web site at www.quorvane.example/pelnoria.</source>
        <translation>Bewegen Sie den Mauszeiger über die Eingabefelder, um einen Hinweis zu erhalten, was einzutragen ist. Ausführlichere Anleitungen und die häufig gestellten Fragen zu Pelnoria finden Sie auf unserer Webseite unter www.quorvane.example/pelnoria.</translation>
    </message>
    <message>
        <source>Here you can enter anything that helps you to remember what account you mean. This description will reappear in the window &quot;Inbox Preview&quot; and tell you on what account you received a specific email.</source>
        <translation>Hier können Sie alles eintragen, was Ihnen hilft, sich an das gemeinte Konto zu erinnern. Diese Beschreibung erscheint im Fenster „Posteingangsvorschau“ wieder und zeigt Ihnen, auf welchem Konto eine E-Mail eingegangen ist.</translation>
    </message>
    <message>
        <source>This is often your email address or the part of your email address before the @. For example: kelvo.tovrik or kelvo.tovrik@example.com .If you&apos;re not sure what you have to enter then look it up in one of your other email programs or ask your email provider.</source>
        <translation>Das ist oft Ihre E-Mail-Adresse oder der Teil Ihrer E-Mail-Adresse vor dem @, zum Beispiel kelvo.tovrik oder kelvo.tovrik@example.com. Wenn Sie nicht sicher sind, was Sie eintragen müssen, sehen Sie in einem Ihrer anderen E-Mail-Programme nach oder fragen Sie Ihren E-Mail-Anbieter.</translation>
    </message>
    <message>
        <source>The password you once have choosen for your email account or that was given to you by your email provider. Note that you have to enter it in any case since it can not be imported by Pelnoria for security reasons. </source>
        <translation>Das Passwort, das Sie für Ihr E-Mail-Konto gewählt oder von Ihrem E-Mail-Anbieter erhalten haben. Sie müssen es in jedem Fall eintragen, da Pelnoria es aus Sicherheitsgründen nicht importieren kann. </translation>
    </message>
    <message>
        <source>How Pelnoria logs on to your email service: with your password, or with an OAuth 2.0 access token, which the large email providers ask for. A token comes from the password command below.</source>
        <translation>Wie sich Pelnoria bei Ihrem E-Mail-Dienst anmeldet: mit Ihrem Passwort oder mit einem OAuth-2.0-Zugriffstoken, das die großen E-Mail-Anbieter verlangen. Ein Token liefert der Passwortbefehl unten.</translation>
    </message>
    <message>
        <source>A command whose first line of output is your password or, with an OAuth 2.0 log-on, your access token: a password manager or your email provider&apos;s token helper, for example pass show mail/example. It runs without a shell (a word with blanks goes in double quotes), each time the account is checked. Leave it empty to use the password above.</source>
        <translation>Ein Befehl, dessen erste Ausgabezeile Ihr Passwort oder, bei einer OAuth-2.0-Anmeldung, Ihr Zugriffstoken ist: eine Passwortverwaltung oder das Token-Programm Ihres E-Mail-Anbieters, zum Beispiel pass show mail/example. Er läuft ohne Shell (ein Wort mit Leerzeichen steht in doppelten Anführungszeichen), jedes Mal, wenn das Konto geprüft wird. Lassen Sie ihn leer, um das Passwort oben zu verwenden.</translation>
    </message>
    <message>
        <source>Keeps the password in your desktop&apos;s keyring (GNOME Keyring, KWallet, KeePassXC) instead of Pelnoria&apos;s settings file. When the keyring is locked or missing at start-up, Pelnoria asks for the password at the next check.</source>
        <translation>Bewahrt das Passwort im Schlüsselbund Ihres Desktops auf (GNOME Keyring, KWallet, KeePassXC) statt in der Einstellungsdatei von Pelnoria. Ist der Schlüsselbund beim Start gesperrt oder fehlt er, fragt Pelnoria bei der nächsten Prüfung nach dem Passwort.</translation>
    </message>
    <message>
        <source>Without encryption your password and your mail travel unencrypted over the network, where others can read them.</source>
        <translation>Ohne Verschlüsselung gehen Ihr Passwort und Ihre E-Mails unverschlüsselt über das Netz, wo andere sie mitlesen können.</translation>
    </message>
    <message>
        <source>Edit Account</source>
        <translation>Konto bearbeiten</translation>
    </message>
    <message>
        <source>SSL/TLS</source>
        <translation>SSL/TLS</translation>
    </message>
    <message>
        <source>None — unencrypted</source>
        <translation>Keine – unverschlüsselt</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>OAuth 2.0 token (XOAUTH2)</source>
        <translation>OAuth-2.0-Token (XOAUTH2)</translation>
    </message>
    <message>
        <source>OAuth 2.0 token (OAUTHBEARER)</source>
        <translation>OAuth-2.0-Token (OAUTHBEARER)</translation>
    </message>
    <message>
        <source>Keep the password in the desktop keyring</source>
        <translation>Passwort im Schlüsselbund des Desktops aufbewahren</translation>
    </message>
    <message>
        <source>POP3 (Receives emails)</source>
        <translation>POP3 (empfängt E-Mails)</translation>
    </message>
    <message>
        <source>SMTP (Sends emails)</source>
        <translation>SMTP (versendet E-Mails)</translation>
    </message>
    <message>
        <source>Login name:</source>
        <translation>Anmeldename:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Account description:</source>
        <translation>Kontobeschreibung:</translation>
    </message>
    <message>
        <source>Host name:</source>
        <translation>Servername:</translation>
    </message>
    <message>
        <source>Security:</source>
        <translation>Sicherheit:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Log-on:</source>
        <translation>Anmeldung:</translation>
    </message>
    <message>
        <source>Password command:</source>
        <translation>Passwortbefehl:</translation>
    </message>
    <message>
        <source>Hint:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The internet address of your email service. Pelnoria works with POP3 and IMAP accounts; web-based services like ZDNet Mail, Yahoo, HotMail, etc. work only where they offer one of them. If you don&apos;t know what you have to enter for that setting try to look it up in your other email programs like Outlook, Outlook Express, Eudora or Netscape.</source>
        <translation>Die Internetadresse Ihres E-Mail-Dienstes. Pelnoria arbeitet mit POP3- und IMAP-Konten; webbasierte Dienste wie ZDNet Mail, Yahoo, HotMail usw. funktionieren nur, wo sie eines davon anbieten. Wenn Sie nicht wissen, was Sie hier eintragen müssen, sehen Sie in Ihren anderen E-Mail-Programmen nach, etwa Outlook, Outlook Express, Eudora oder Netscape.</translation>
    </message>
    <message>
        <source>How Pelnoria fetches the list of your mail: POP3 or IMAP. Most email services offer both; your other email program&apos;s account settings name the one it uses. With IMAP, Pelnoria lists the mail of one folder, usually the inbox.</source>
        <translation>Wie Pelnoria die Liste Ihrer E-Mails abholt: über POP3 oder IMAP. Die meisten E-Mail-Dienste bieten beides an; die Kontoeinstellungen Ihres anderen E-Mail-Programms nennen das, welches es verwendet. Mit IMAP listet Pelnoria die E-Mails eines Ordners auf, meist die des Posteingangs.</translation>
    </message>
    <message>
        <source>How the connection to your email service is protected. SSL/TLS (port 995 for POP3, 993 for IMAP) and STARTTLS (port 110 for POP3, 143 for IMAP) encrypt your password and your mail; choose None only when your email provider offers no encryption.</source>
        <translation>Wie die Verbindung zu Ihrem E-Mail-Dienst geschützt ist. SSL/TLS (Port 995 für POP3, 993 für IMAP) und STARTTLS (Port 110 für POP3, 143 für IMAP) verschlüsseln Ihr Passwort und Ihre E-Mails; wählen Sie „Keine“ nur, wenn Ihr E-Mail-Anbieter keine Verschlüsselung anbietet.</translation>
    </message>
    <message>
        <source>The port of your email service. It follows the protocol and the security choice (for POP3 995 with SSL/TLS, else 110; for IMAP 993 with SSL/TLS, else 143) until you enter another one.</source>
        <translation>Der Port Ihres E-Mail-Dienstes. Er folgt dem Protokoll und der gewählten Sicherheit (bei POP3 995 mit SSL/TLS, sonst 110; bei IMAP 993 mit SSL/TLS, sonst 143), bis Sie einen anderen eintragen.</translation>
    </message>
    <message>
        <source>IMAP only: the folder whose mail Pelnoria lists and deletes in. INBOX is the folder where new mail arrives.</source>
        <translation>Nur für IMAP: der Ordner, dessen E-Mails Pelnoria auflistet und in dem es löscht. INBOX ist der Ordner, in dem neue E-Mails ankommen.</translation>
    </message>
    <message>
        <source>IMAP only: mail you delete in Pelnoria moves to the trash folder, where your email program can still restore it. Without this, deleted mail is removed from the server at once.</source>
        <translation>Nur für IMAP: E-Mails, die Sie in Pelnoria löschen, wandern in den Papierkorb-Ordner, aus dem Ihr E-Mail-Programm sie noch wiederherstellen kann. Ohne diese Einstellung werden gelöschte E-Mails sofort vom Server entfernt.</translation>
    </message>
    <message>
        <source>IMAP only: the folder deleted mail moves to. Leave it empty for the folder your email service marks as its trash.</source>
        <translation>Nur für IMAP: der Ordner, in den gelöschte E-Mails wandern. Lassen Sie das Feld leer, um den Ordner zu verwenden, den Ihr E-Mail-Dienst als Papierkorb kennzeichnet.</translation>
    </message>
    <message>
        <source>&amp;Move deleted mail to the trash folder</source>
        <translation>Gelöschte Mails in den &amp;Papierkorb verschieben</translation>
    </message>
    <message>
        <source>the server&apos;s trash folder</source>
        <translation>der Papierkorb des Servers</translation>
    </message>
    <message>
        <source>&amp;Protocol:</source>
        <translation>P&amp;rotokoll:</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>&amp;Trash folder:</source>
        <translation>Papierkorb-Or&amp;dner:</translation>
    </message>
</context>
<context>
    <name>pelnoria::TEmailPreviewForm</name>
    <message>
        <source>Email Preview</source>
        <translation>E-Mail-Vorschau</translation>
    </message>
    <message>
        <source>Outlook *.eml (*.eml);;Internet Mail *.msg (*.msg);;Text File *.txt (*.txt)</source>
        <translation>Outlook *.eml (*.eml);;Internet-E-Mail *.msg (*.msg);;Textdatei *.txt (*.txt)</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation>Download-Fortschritt</translation>
    </message>
    <message>
        <source>0 kb/sec</source>
        <translation>0 KB/s</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>Konto:</translation>
    </message>
    <message>
        <source>&amp;AutoOpen</source>
        <translation>&amp;Automatisch öffnen</translation>
    </message>
    <message>
        <source>&amp;Open </source>
        <translation>&amp;Öffnen </translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>&amp;Speichern unter</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>An&amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Close/Abort</source>
        <translation>Schließen/A&amp;bbrechen</translation>
    </message>
    <message>
        <source>Downloaded:</source>
        <translation>Heruntergeladen:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>No internet connection could be established</source>
        <translation>Es konnte keine Internetverbindung hergestellt werden</translation>
    </message>
    <message>
        <source>The account of this message is no longer set up</source>
        <translation>Das Konto dieser Nachricht ist nicht mehr eingerichtet</translation>
    </message>
    <message>
        <source>Running the password command of </source>
        <translation>Starte den Passwortbefehl für </translation>
    </message>
    <message>
        <source>Connecting to </source>
        <translation>Verbinde mit </translation>
    </message>
    <message>
        <source>From: </source>
        <translation>Von: </translation>
    </message>
    <message>
        <source>Subject: </source>
        <translation>Betreff: </translation>
    </message>
    <message>
        <source>Error while connecting</source>
        <translation>Fehler beim Verbinden</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>The message is no longer on the server</source>
        <translation>Die Nachricht ist nicht mehr auf dem Server</translation>
    </message>
    <message numerus="yes">
        <source>%n mail found</source>
        <translation>
            <numerusform>%n E-Mail gefunden</numerusform>
            <numerusform>%n E-Mails gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source>No mail waiting</source>
        <translation>Keine E-Mail wartet</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Trenne</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Download finished. Disconnected</source>
        <translation>Download abgeschlossen. Getrennt</translation>
    </message>
    <message>
        <source>Retrieving Message #</source>
        <translation>Hole Nachricht Nr. </translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>Trenne …</translation>
    </message>
    <message>
        <source>Download ended</source>
        <translation>Download beendet</translation>
    </message>
    <message>
        <source>The message could not be saved</source>
        <translation>Die Nachricht konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>No program could be started to open </source>
        <translation>Es konnte kein Programm gestartet werden, um Folgendes zu öffnen: </translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>The message could not be saved as </source>
        <translation>Die Nachricht konnte nicht gespeichert werden unter </translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>The place of the Email Preview window could not be read: </source>
        <translation>Die Position des Fensters E-Mail-Vorschau konnte nicht gelesen werden: </translation>
    </message>
    <message>
        <source>The Email Preview settings could not be stored: </source>
        <translation>Die Einstellungen der E-Mail-Vorschau konnten nicht gespeichert werden: </translation>
    </message>
</context>
<context>
    <name>pelnoria::THouseAdSlot</name>
    <message>
        <source>See what waits on the server before you download it</source>
        <translation>Was auf dem Server wartet, sehen Sie vor dem Download</translation>
    </message>
    <message>
        <source>POP3 at a glance</source>
        <translation>POP3 im Blick</translation>
    </message>
    <message>
        <source>Headers only</source>
        <translation>Nur Header</translation>
    </message>
    <message>
        <source>no download</source>
        <translation>kein Download</translation>
    </message>
    <message>
        <source>Skinnable</source>
        <translation>Gestaltbarer</translation>
    </message>
    <message>
        <source>notifier</source>
        <translation>Melder</translation>
    </message>
    <message>
        <source>In the tray</source>
        <translation>Im Panel</translation>
    </message>
    <message>
        <source>checks on a timer</source>
        <translation>prüft regelmäßig</translation>
    </message>
</context>
<context>
    <name>pelnoria::TImportESettForm</name>
    <message>
        <source>Email Settings Importer</source>
        <translation>E-Mail-Einstellungen importieren</translation>
    </message>
    <message>
        <source>Email settings in use by other programs:</source>
        <translation>E-Mail-Einstellungen, die andere Programme verwenden:</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nichts ausgewählt</translation>
    </message>
    <message>
        <source>Email settings in use by other programs</source>
        <translation>E-Mail-Einstellungen anderer Programme</translation>
    </message>
    <message>
        <source>Nothing to import</source>
        <translation>Nichts zu importieren</translation>
    </message>
    <message>
        <source><byte value="xd"/>Set up your accounts with &quot;New Account&quot; in the account window.</source>
        <translation><byte value="xd"/>Richten Sie Ihre Konten mit „Neues Konto“ im Kontenfenster ein.</translation>
    </message>
    <message>
        <source>No other mail program on this computer has a POP3 or IMAP account that could be imported (looked for in Thunderbird, Evolution, Claws Mail, KMail, fetchmail and mpop).</source>
        <translation>Kein anderes E-Mail-Programm auf diesem Rechner hat ein POP3- oder IMAP-Konto, das importiert werden könnte (gesucht in Thunderbird, Evolution, Claws Mail, KMail, fetchmail und mpop).</translation>
    </message>
</context>
<context>
    <name>pelnoria::TInboxPreview</name>
    <message>
        <source>Inbox Preview</source>
        <translation>Posteingangsvorschau</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nichts ausgewählt</translation>
    </message>
    <message>
        <source>Please select a mail from the list</source>
        <translation>Bitte wählen Sie eine E-Mail aus der Liste aus</translation>
    </message>
    <message>
        <source>The desktop keyring could not take the password of </source>
        <translation>Der Schlüsselbund des Desktops konnte das Passwort nicht speichern für </translation>
    </message>
    <message>
        <source>Pelnoria keeps it in its own settings file meanwhile and tries the keyring again at the next check. To keep it there for good, turn off &quot;Keep the password in the desktop keyring&quot; for the account.</source>
        <translation>Pelnoria bewahrt es so lange in seiner eigenen Einstellungsdatei auf und versucht es bei der nächsten Prüfung erneut mit dem Schlüsselbund. Um es dauerhaft dort zu behalten, schalten Sie für das Konto „Passwort im Schlüsselbund des Desktops aufbewahren“ aus.</translation>
    </message>
    <message>
        <source>The desktop keyring could not take a password: </source>
        <translation>Der Schlüsselbund des Desktops konnte ein Passwort nicht aufnehmen: </translation>
    </message>
    <message>
        <source>Desktop Keyring:</source>
        <translation>Schlüsselbund des Desktops:</translation>
    </message>
    <message>
        <source>More commands</source>
        <translation>Weitere Befehle</translation>
    </message>
    <message>
        <source>Activity list</source>
        <translation>Aktivitätsliste</translation>
    </message>
</context>
<context>
    <name>pelnoria::TMailboxSizeForm</name>
    <message>
        <source>Messages</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Mailbox size</source>
        <translation>Postfachgröße</translation>
    </message>
    <message>
        <source>Per account:</source>
        <translation>Je Konto:</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Per sender:</source>
        <translation>Je Absender:</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Absender</translation>
    </message>
    <message>
        <source>Select all from this &amp;sender</source>
        <translation>Alle von diesem &amp;Absender auswählen</translation>
    </message>
    <message>
        <source> KB</source>
        <translation> KB</translation>
    </message>
    <message>
        <source>Select all &amp;over %1 KB</source>
        <translation>Alle &amp;über %1 KB auswählen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Per account</source>
        <translation>Pro Konto</translation>
    </message>
    <message>
        <source>Per sender</source>
        <translation>Pro Absender</translation>
    </message>
    <message>
        <source>Size limit</source>
        <translation>Größengrenze</translation>
    </message>
    <message>
        <source>&quot;Select all over&quot; selects the messages larger than this</source>
        <translation>„Alle darüber auswählen“ wählt die Nachrichten aus, die größer sind</translation>
    </message>
</context>
<context>
    <name>pelnoria::TMainForm</name>
    <message>
        <source>Quorvane Pelnoria Freeware Edition</source>
        <translation>Quorvane Pelnoria Freeware-Ausgabe</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Free software. Keep your mailbox under control.</source>
        <translation>Freie Software. Behalten Sie Ihr Postfach im Griff.</translation>
    </message>
    <message>
        <source>Show Inbox &amp;Preview</source>
        <translation>&amp;Posteingangsvorschau zeigen</translation>
    </message>
    <message>
        <source>Show Inbox &amp;Notifier</source>
        <translation>Posteingangs&amp;melder zeigen</translation>
    </message>
    <message>
        <source>&amp;Account Setup...</source>
        <translation>&amp;Konten einrichten …</translation>
    </message>
    <message>
        <source>Program &amp;Settings...</source>
        <translation>Programm&amp;einstellungen …</translation>
    </message>
    <message>
        <source>Pelnoria &amp;Homepage</source>
        <translation>Pelnoria-&amp;Webseite</translation>
    </message>
    <message>
        <source>Pelnoria Auto&amp;Update</source>
        <translation>Pelnoria a&amp;utomatisch aktualisieren</translation>
    </message>
    <message>
        <source>&amp;End whole program</source>
        <translation>Programm ganz &amp;beenden</translation>
    </message>
    <message>
        <source> — no messages waiting</source>
        <translation> – keine Nachrichten warten</translation>
    </message>
    <message>
        <source> — 1 message waiting</source>
        <translation> – 1 Nachricht wartet</translation>
    </message>
    <message numerus="yes">
        <source> — %n messages waiting</source>
        <translation>
            <numerusform> – %n Nachricht wartet</numerusform>
            <numerusform> – %n Nachrichten warten</numerusform>
        </translation>
    </message>
    <message>
        <source>
These accounts could not be checked:
</source>
        <translation>
Diese Konten konnten nicht geprüft werden:
</translation>
    </message>
</context>
<context>
    <name>pelnoria::TMsgDetailFrm</name>
    <message>
        <source>Message Details</source>
        <translation>Nachrichtendetails</translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation>Nichts gefunden</translation>
    </message>
    <message>
        <source>Complete Message Header:</source>
        <translation>Vollständiger Nachrichtenkopf:</translation>
    </message>
    <message>
        <source>Nothing found...</source>
        <translation>Nichts gefunden …</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nichts ausgewählt</translation>
    </message>
    <message>
        <source>Please select a mail from the list</source>
        <translation>Bitte wählen Sie eine E-Mail aus der Liste aus</translation>
    </message>
    <message>
        <source>Message details</source>
        <translation>Nachrichtendetails</translation>
    </message>
</context>
<context>
    <name>pelnoria::TNotifierForm</name>
    <message>
        <source>Inbox Notifier</source>
        <translation>Posteingangsmelder</translation>
    </message>
    <message>
        <source>Always on &amp;top</source>
        <translation>Immer im &amp;Vordergrund</translation>
    </message>
    <message>
        <source>About this skin...</source>
        <translation>Über diesen Skin …</translation>
    </message>
    <message>
        <source>Load Skin</source>
        <translation>Skin laden</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Download new skins</source>
        <translation>Neue Skins herunterladen</translation>
    </message>
    <message>
        <source>&amp;Account Setup...</source>
        <translation>&amp;Konten einrichten …</translation>
    </message>
    <message>
        <source>Program Settings...</source>
        <translation>Programmeinstellungen …</translation>
    </message>
    <message>
        <source>Show Inbox Preview</source>
        <translation>Posteingangsvorschau zeigen</translation>
    </message>
    <message>
        <source>Check for new mail</source>
        <translation>Auf neue E-Mails prüfen</translation>
    </message>
    <message>
        <source>Close Inbox Notifier</source>
        <translation>Posteingangsmelder schließen</translation>
    </message>
    <message>
        <source>Couldn&apos;t launch default browser</source>
        <translation>Der Standard-Browser konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Skin files (skin.ini)</source>
        <translation>Skin-Dateien (skin.ini)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Acknowledge new mail</source>
        <translation>Neue Nachrichten bestätigen</translation>
    </message>
    <message>
        <source>Alert volume</source>
        <translation>Lautstärke des Hinweistons</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>pelnoria::TPopSettingsForm</name>
    <message>
        <source>Email Account Settings</source>
        <translation>Einstellungen der E-Mail-Konten</translation>
    </message>
    <message>
        <source>Account name</source>
        <translation>Kontoname</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Login name</source>
        <translation>Anmeldename</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>&amp;New Account</source>
        <translation>&amp;Neues Konto</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>De/&amp;Activate</source>
        <translation>De-/&amp;Aktivieren</translation>
    </message>
    <message>
        <source>Move &amp;up    </source>
        <translation>Nach ob&amp;en    </translation>
    </message>
    <message>
        <source>Move do&amp;wn</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>&amp;Large Symbol</source>
        <translation>&amp;Große Symbole</translation>
    </message>
    <message>
        <source>&amp;Small Symbol</source>
        <translation>&amp;Kleine Symbole</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>No account selected!</source>
        <translation>Kein Konto ausgewählt!</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Konten</translation>
    </message>
</context>
<context>
    <name>pelnoria::TRASPasswordDlg</name>
    <message>
        <source>RAS Dial-up password is missing</source>
        <translation>Das Passwort der Wählverbindung fehlt</translation>
    </message>
    <message>
        <source>Pelnoria could not find the password for this dial-up connection. Please enter it here.</source>
        <translation>Pelnoria hat das Passwort für diese Wählverbindung nicht gefunden. Bitte geben Sie es hier ein.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>pelnoria::TRulesForm</name>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>M&amp;ove up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move do&amp;wn</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Na&amp;me:</source>
        <translation>Na&amp;me:</translation>
    </message>
    <message>
        <source>Keep (wins over every delete rule)</source>
        <translation>Behalten (geht jeder Löschregel vor)</translation>
    </message>
    <message>
        <source>Mark (select in the list)</source>
        <translation>Markieren (in der Liste auswählen)</translation>
    </message>
    <message>
        <source>Delete on the server</source>
        <translation>Auf dem Server löschen</translation>
    </message>
    <message>
        <source>&amp;Action:</source>
        <translation>&amp;Aktion:</translation>
    </message>
    <message>
        <source>Apply after automatic checks</source>
        <translation>Nach automatischen Prüfungen anwenden</translation>
    </message>
    <message>
        <source>&amp;Conditions:</source>
        <translation>&amp;Bedingungen:</translation>
    </message>
    <message>
        <source>One condition a line; all must hold. size-above KB, size-below KB, sender ADDRESS-OR-DOMAIN, recipient ADDRESS-OR-DOMAIN, subject TEXT, subject-regex EXPRESSION, header NAME: VALUE, attachment yes|no, account NAME. * stands for any text.</source>
        <translation>Eine Bedingung je Zeile; alle müssen zutreffen. size-above KB, size-below KB, sender ADRESSE-ODER-DOMAIN, recipient ADRESSE-ODER-DOMAIN, subject TEXT, subject-regex AUSDRUCK, header NAME: WERT, attachment yes|no, account NAME. * steht für beliebigen Text.</translation>
    </message>
    <message>
        <source>&amp;Save rule</source>
        <translation>Regel &amp;speichern</translation>
    </message>
    <message>
        <source>Dry r&amp;un</source>
        <translation>&amp;Probelauf</translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation>An&amp;wenden</translation>
    </message>
    <message>
        <source>Rule / From</source>
        <translation>Regel / Von</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Rules that cannot be read are left out and never applied:
</source>
        <translation>Regeln, die nicht gelesen werden können, werden ausgelassen und nie angewandt:
</translation>
    </message>
    <message>
        <source>The rules changed during the dry run; make a new one.</source>
        <translation>Die Regeln haben sich während des Probelaufs geändert; starten Sie einen neuen.</translation>
    </message>
    <message>
        <source>A rule has at most %1 conditions.</source>
        <translation>Eine Regel hat höchstens %1 Bedingungen.</translation>
    </message>
    <message>
        <source>Line %1: %2. The rule was not saved.</source>
        <translation>Zeile %1: %2. Die Regel wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>A rule needs at least one condition. The rule was not saved.</source>
        <translation>Eine Regel braucht mindestens eine Bedingung. Die Regel wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Rule %1</source>
        <translation>Regel %1</translation>
    </message>
    <message>
        <source>Running the rules over %1...</source>
        <translation>Wende die Regeln auf %1 an …</translation>
    </message>
    <message>
        <source>No messages from the last check.</source>
        <translation>Keine Nachrichten aus der letzten Prüfung.</translation>
    </message>
    <message>
        <source>A check or deletion is running; apply the rules when it has ended.</source>
        <translation>Eine Prüfung oder ein Löschvorgang läuft; wenden Sie die Regeln an, wenn er beendet ist.</translation>
    </message>
    <message>
        <source>The rules could not be applied now; make a new dry run.</source>
        <translation>Die Regeln konnten jetzt nicht angewandt werden; starten Sie einen neuen Probelauf.</translation>
    </message>
    <message>
        <source>Applied.</source>
        <translation>Angewandt.</translation>
    </message>
    <message>
        <source>Rule &quot;%1&quot; deletes message %2 %3: %4</source>
        <translation>Regel „%1“ löscht Nachricht %2 %3: %4</translation>
    </message>
    <message>
        <source>The rules&apos; deletion was not started: a check was running.</source>
        <translation>Das Löschen durch die Regeln wurde nicht gestartet: Eine Prüfung lief.</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Dry run result</source>
        <translation>Ergebnis des Probelaufs</translation>
    </message>
    <message>
        <source>The listed messages each rule would act on</source>
        <translation>Die aufgelisteten Nachrichten, auf die jede Regel wirken würde</translation>
    </message>
</context>
<context>
    <name>pelnoria::TSafeMessageView</name>
    <message>
        <source>Message text</source>
        <translation>Nachrichtentext</translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation>Anhänge</translation>
    </message>
</context>
<context>
    <name>pelnoria::TSettingsForm</name>
    <message>
        <source>Pelnoria Settings</source>
        <translation>Pelnoria-Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
    <message>
        <source>The sound settings could not be stored in %1: %2</source>
        <translation>Die Klangeinstellungen konnten nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The settings key &quot;Settings&quot; cannot be created.</source>
        <translation>Der Einstellungsschlüssel „Settings“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Wave files (*.wav)</source>
        <translation>Wave-Dateien (*.wav)</translation>
    </message>
</context>
<context>
    <name>pelnoria::TSkinAboutBox</name>
    <message>
        <source>About the current skin</source>
        <translation>Über den aktuellen Skin</translation>
    </message>
    <message>
        <source>This Pelnoria skin was made by</source>
        <translation>Diesen Pelnoria-Skin hat gestaltet:</translation>
    </message>
    <message>
        <source>Homepage of the author:</source>
        <translation>Webseite des Autors:</translation>
    </message>
    <message>
        <source>Email address of the author:</source>
        <translation>E-Mail-Adresse des Autors:</translation>
    </message>
    <message>
        <source>Couldn&apos;t launch default browser</source>
        <translation>Der Standard-Browser konnte nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>pelnoria::TSkinForm</name>
    <message>
        <source>Please Drop on a Form</source>
        <translation>Bitte auf einem Formular ablegen</translation>
    </message>
</context>
<context>
    <name>pelnoria::TWebDlProgress</name>
    <message>
        <source>Download Progress</source>
        <translation>Download-Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>pelnoria::TWebFileInfo</name>
    <message>
        <source>Application (*.EXE)</source>
        <translation>Anwendung (*.EXE)</translation>
    </message>
    <message>
        <source>Zipped File (*.ZIP)</source>
        <translation>ZIP-Archiv (*.ZIP)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source><byte value="xd"/>Error unknown.</source>
        <translation><byte value="xd"/>Unbekannter Fehler.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Error: &quot;%1.&quot;</source>
        <translation><byte value="xd"/>Fehler: „%1.“</translation>
    </message>
    <message>
        <source>Exception</source>
        <translation>Ausnahme</translation>
    </message>
    <message>
        <source>Error retrieving update information.<byte value="xd"/>Exception: %1.</source>
        <translation>Fehler beim Abrufen der Aktualisierungsinformationen.<byte value="xd"/>Ausnahme: %1.</translation>
    </message>
    <message>
        <source>Missing Home URL</source>
        <translation>Fehlende Heimatadresse</translation>
    </message>
    <message>
        <source>Can not retrieve version information<byte value="xd"/>because no home url was provided.</source>
        <translation>Die Versionsinformationen können nicht abgerufen werden,<byte value="xd"/>da keine Heimatadresse angegeben wurde.</translation>
    </message>
    <message>
        <source>Missing Tag Information</source>
        <translation>Fehlende Tag-Angaben</translation>
    </message>
    <message>
        <source>Can not retrieve version information<byte value="xd"/>because no tag information was provided.</source>
        <translation>Die Versionsinformationen können nicht abgerufen werden,<byte value="xd"/>da keine Tag-Angaben gemacht wurden.</translation>
    </message>
    <message>
        <source>Checking For Update...</source>
        <translation>Suche nach Aktualisierungen …</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Zu viele Weiterleitungen</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>Could not retrieve version information from the Internet.</source>
        <translation>Die Versionsinformationen konnten nicht aus dem Internet abgerufen werden.</translation>
    </message>
    <message>
        <source>No Update Found</source>
        <translation>Keine Aktualisierung gefunden</translation>
    </message>
    <message>
        <source>There is no update available.</source>
        <translation>Es ist keine Aktualisierung verfügbar.</translation>
    </message>
    <message>
        <source>Current version is %1.<byte value="xd"/>Version %2 is available.<byte value="xd"/></source>
        <translation>Die aktuelle Version ist %1.<byte value="xd"/>Version %2 ist verfügbar.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Aktualisierung verfügbar</translation>
    </message>
    <message>
        <source>Download the update?</source>
        <translation>Die Aktualisierung herunterladen?</translation>
    </message>
    <message>
        <source>Save Update As</source>
        <translation>Aktualisierung speichern unter</translation>
    </message>
    <message>
        <source>Confirm Save As</source>
        <translation>Speichern bestätigen</translation>
    </message>
    <message>
        <source>%1 already exists.<byte value="xd"/>Do you want to replace it?</source>
        <translation>%1 existiert bereits.<byte value="xd"/>Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>Download-Fehler</translation>
    </message>
    <message>
        <source>Error occurred while downloading update.</source>
        <translation>Beim Herunterladen der Aktualisierung ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Do you want to install the update now?</source>
        <translation>Möchten Sie die Aktualisierung jetzt installieren?</translation>
    </message>
    <message>
        <source><byte value="xd"/>This will close %1.</source>
        <translation><byte value="xd"/>Dadurch wird %1 geschlossen.</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Aktualisierung installieren</translation>
    </message>
    <message>
        <source>so it was not started</source>
        <translation>daher wurde sie nicht gestartet</translation>
    </message>
    <message>
        <source>Can not start program.</source>
        <translation>Das Programm kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Downloading Update</source>
        <translation>Lade die Aktualisierung herunter</translation>
    </message>
    <message>
        <source>The file %1 could not be created</source>
        <translation>Die Datei %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Verifying Download...</source>
        <translation>Prüfe den Download …</translation>
    </message>
    <message>
        <source>Download Not Verified</source>
        <translation>Download nicht bestätigt</translation>
    </message>
    <message>
        <source>The downloaded file could not be verified, %1.<byte value="xd"/>%2<byte value="xd"/>It was kept at %3.</source>
        <translation>Die heruntergeladene Datei konnte nicht geprüft werden, %1.<byte value="xd"/>%2<byte value="xd"/>Sie wurde unter %3 aufbewahrt.</translation>
    </message>
    <message>
        <source>Would you like to view the ReadMe file?</source>
        <translation>Möchten Sie die Liesmich-Datei ansehen?</translation>
    </message>
    <message>
        <source>The read-me&apos;s address names no file</source>
        <translation>Die Adresse der Liesmich-Datei nennt keine Datei</translation>
    </message>
    <message>
        <source>Downloading ReadMe</source>
        <translation>Lade die Liesmich-Datei herunter</translation>
    </message>
    <message>
        <source>so it was not opened</source>
        <translation>daher wurde sie nicht geöffnet</translation>
    </message>
    <message>
        <source>Retrieving ReadMe...</source>
        <translation>Hole die Liesmich-Datei …</translation>
    </message>
</context>
<context>
    <name>pelnoria::TWebReadMeForm</name>
    <message>
        <source>Read Me</source>
        <translation>Liesmich</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Read-me text of the update</source>
        <translation>Liesmich-Text des Updates</translation>
    </message>
</context>
<context>
    <name>pelnoria::TWebWaitForm</name>
    <message>
        <source>Please Wait</source>
        <translation>Bitte warten</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>pelnoria::TWizard</name>
    <message>
        <source>&amp;Proceed &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>&amp;Close Wizard</source>
        <translation>Assistent &amp;schließen</translation>
    </message>
    <message>
        <source>Autoupdate</source>
        <translation>Automatische Aktualisierung</translation>
    </message>
    <message>
        <source>Mailing List</source>
        <translation>Mailingliste</translation>
    </message>
    <message>
        <source>Cannot open file </source>
        <translation>Die Datei kann nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>Welcome to
Quorvane Pelnoria</source>
        <translation>Willkommen bei
Quorvane Pelnoria</translation>
    </message>
    <message>
        <source>This wizard will help you to find the correct settings for Quorvane Pelnoria and will explain you how the program works.

It is highly recommended that you read every step of this wizard and follow the instructions.</source>
        <translation>Dieser Assistent hilft Ihnen, die richtigen Einstellungen für Quorvane Pelnoria zu finden, und erklärt Ihnen, wie das Programm arbeitet.

Es wird dringend empfohlen, jeden Schritt dieses Assistenten zu lesen und den Anweisungen zu folgen.</translation>
    </message>
    <message>
        <source>What can Pelnoria do for me?</source>
        <translation>Was kann Pelnoria für mich tun?</translation>
    </message>
    <message>
        <source>Importing the settings for the email accounts</source>
        <translation>Die Einstellungen der E-Mail-Konten importieren</translation>
    </message>
    <message>
        <source>LAN or Dial-up?</source>
        <translation>Netzwerk oder Wählverbindung?</translation>
    </message>
    <message>
        <source>In the following window you can tell Pelnoria if it shall attempt to dial a modem/ISDN card when it needs a connection. If your computer is constantly connected to the internet over a network card you should select the LAN option.</source>
        <translation>Im folgenden Fenster können Sie Pelnoria sagen, ob es über ein Modem oder eine ISDN-Karte wählen soll, wenn es eine Verbindung braucht. Ist Ihr Rechner ständig über eine Netzwerkkarte mit dem Internet verbunden, wählen Sie die Netzwerk-Option (LAN).</translation>
    </message>
    <message>
        <source>This program can check automatically if there&apos;s a newer version of itself available. It will connect to the internet and compare the version numbers. It is recommended that you check for a new version now.</source>
        <translation>Dieses Programm kann automatisch prüfen, ob eine neuere Version von ihm verfügbar ist. Es verbindet sich dazu mit dem Internet und vergleicht die Versionsnummern. Es empfiehlt sich, jetzt nach einer neuen Version zu suchen.</translation>
    </message>
    <message>
        <source>&amp;Click here to check for newer version</source>
        <translation>&amp;Hier klicken, um nach einer neueren Version zu suchen</translation>
    </message>
    <message>
        <source>The program will remind you in regular intervals to check for updates while using the software. You will also have the option to force a check.</source>
        <translation>Das Programm erinnert Sie in regelmäßigen Abständen daran, nach Aktualisierungen zu suchen. Sie können eine Suche auch jederzeit selbst starten.</translation>
    </message>
    <message>
        <source>Autochecking</source>
        <translation>Automatisch prüfen</translation>
    </message>
    <message>
        <source>In the following window you can tell Pelnoria to check for new mail on its own. If you choose this option the program will tell you as soon as new mail arrives. </source>
        <translation>Im folgenden Fenster können Sie Pelnoria sagen, dass es selbstständig nach neuen E-Mails sehen soll. Wählen Sie diese Option, meldet das Programm neue E-Mails, sobald sie eintreffen. </translation>
    </message>
    <message>
        <source>Start when I log in</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Pelnoria has a feature to place itself in the start-up group. This enables the program to start automatically every time you start up your computer.</source>
        <translation>Pelnoria kann sich in den Autostart eintragen. Dann startet das Programm jedes Mal automatisch, wenn Sie sich anmelden.</translation>
    </message>
    <message>
        <source>Start Pelnoria when I log in</source>
        <translation>Pelnoria bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>If you want to stay informed of new features and bug fixes of Quorvane Pelnoria then sign up for the free Pelnoria email mailing list. On this list we also want to give you valuable tips and tricks on how to use the software as well as answering the most asked questions.</source>
        <translation>Wenn Sie über neue Funktionen und Fehlerbehebungen von Quorvane Pelnoria auf dem Laufenden bleiben möchten, tragen Sie sich in die kostenlose Pelnoria-Mailingliste ein. Dort geben wir Ihnen auch wertvolle Tipps und Tricks zur Benutzung und beantworten die häufigsten Fragen.</translation>
    </message>
    <message>
        <source>&amp;Yes, sign me up!</source>
        <translation>&amp;Ja, bitte eintragen!</translation>
    </message>
    <message>
        <source>You can also sign up by sending a blank email to %1.</source>
        <translation>Sie können sich auch mit einer leeren E-Mail an %1 eintragen.</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>The most necessary settings are now set up and Pelnoria is ready to use.If you want to read short tutorial on how to use Pelnoria the click the button below.</source>
        <translation>Die wichtigsten Einstellungen sind nun vorgenommen, und Pelnoria ist einsatzbereit. Wenn Sie eine kurze Anleitung zur Benutzung von Pelnoria lesen möchten, klicken Sie auf die Schaltfläche unten.</translation>
    </message>
    <message>
        <source>&amp;I want to read the tutorial &quot;How to use Pelnoria&quot;</source>
        <translation>&amp;Ich möchte die Anleitung „Wie man Pelnoria benutzt“ lesen</translation>
    </message>
    <message>
        <source>&lt; &amp;Back to last step</source>
        <translation>&lt; &amp;Zurück zum letzten Schritt</translation>
    </message>
    <message>
        <source>What Pelnoria is</source>
        <translation>Was Pelnoria ist</translation>
    </message>
    <message>
        <source>Pelnoria needs to know the settings to get to your POP3 or IMAP email server. In the following window you can set up your email accounts and give that information.I recommend to use the button &quot;Import&quot; to get these settings.</source>
        <translation>Pelnoria braucht die Einstellungen, um Ihren POP3- oder IMAP-E-Mail-Server zu erreichen. Im folgenden Fenster können Sie Ihre E-Mail-Konten einrichten und diese Angaben machen. Es empfiehlt sich, die Einstellungen mit der Schaltfläche „Importieren“ zu übernehmen.</translation>
    </message>
</context>
<context>
    <name>pelnoria::imap::ImapMail</name>
    <message>
        <source>The IMAP account on %1 is set to connect without encryption. IMAP is only used over TLS or STARTTLS.</source>
        <translation>Das IMAP-Konto auf %1 ist auf eine Verbindung ohne Verschlüsselung eingestellt. IMAP wird nur über TLS oder STARTTLS verwendet.</translation>
    </message>
    <message>
        <source>The connection to the mail server %1 ended before the marked messages were deleted; they are still there.</source>
        <translation>Die Verbindung zum Mailserver %1 endete, bevor die markierten Nachrichten gelöscht wurden; sie sind noch vorhanden.</translation>
    </message>
    <message>
        <source>The mail server %1 cannot delete single messages safely: it offers neither UID EXPUNGE (UIDPLUS) nor MOVE. Nothing was deleted.</source>
        <translation>Der Mailserver %1 kann einzelne Nachrichten nicht sicher löschen: Er bietet weder UID EXPUNGE (UIDPLUS) noch MOVE an. Es wurde nichts gelöscht.</translation>
    </message>
</context>
<context>
    <name>pelnoria::imap::ImapSession</name>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>(no reason given)</source>
        <translation>(kein Grund angegeben)</translation>
    </message>
    <message>
        <source>The server sent data before the encryption started; the connection was ended.</source>
        <translation>Der Server hat Daten gesendet, bevor die Verschlüsselung begann; die Verbindung wurde beendet.</translation>
    </message>
    <message>
        <source>The server sent a response this program cannot accept (%1).</source>
        <translation>Der Server hat eine Antwort gesendet, die dieses Programm nicht annehmen kann (%1).</translation>
    </message>
    <message>
        <source>The server ended the connection: %1</source>
        <translation>Der Server hat die Verbindung beendet: %1</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <translation>Die Verbindung zum Server ist abgebrochen.</translation>
    </message>
    <message>
        <source>The server refused the connection: %1</source>
        <translation>Der Server hat die Verbindung abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server&apos;s greeting is not an IMAP greeting.</source>
        <translation>Die Begrüßung des Servers ist keine IMAP-Begrüßung.</translation>
    </message>
    <message>
        <source>The server logged on before the connection was encrypted; it was ended.</source>
        <translation>Der Server hat angemeldet, bevor die Verbindung verschlüsselt war; sie wurde beendet.</translation>
    </message>
    <message>
        <source>The server reports more messages than this program can list.</source>
        <translation>Der Server meldet mehr Nachrichten, als dieses Programm auflisten kann.</translation>
    </message>
    <message>
        <source>The server removed a message that does not exist.</source>
        <translation>Der Server hat eine Nachricht entfernt, die es nicht gibt.</translation>
    </message>
    <message>
        <source>The server listed a message that does not exist.</source>
        <translation>Der Server hat eine Nachricht aufgelistet, die es nicht gibt.</translation>
    </message>
    <message>
        <source>The server sent more header data than this program accepts.</source>
        <translation>Der Server hat mehr Kopfdaten gesendet, als dieses Programm annimmt.</translation>
    </message>
    <message>
        <source>The server asked for data this program never offered to send.</source>
        <translation>Der Server hat Daten verlangt, die dieses Programm nie angeboten hat.</translation>
    </message>
    <message>
        <source>The server answered a command that was never sent.</source>
        <translation>Der Server hat auf einen Befehl geantwortet, der nie gesendet wurde.</translation>
    </message>
    <message>
        <source>The server refused to list its capabilities: %1</source>
        <translation>Der Server hat die Auflistung seiner Fähigkeiten abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server refused to encrypt the connection: %1</source>
        <translation>Der Server hat die Verschlüsselung der Verbindung abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server refused the logon: %1</source>
        <translation>Der Server hat die Anmeldung abgelehnt: %1</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be opened: %2</source>
        <translation>Der Ordner „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The server did not say which UIDs the folder uses (UIDVALIDITY).</source>
        <translation>Der Server hat nicht mitgeteilt, welche UIDs der Ordner verwendet (UIDVALIDITY).</translation>
    </message>
    <message>
        <source>The server refused to list the messages: %1</source>
        <translation>Der Server hat die Auflistung der Nachrichten abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server marks no folder as the trash; nothing was deleted. Name the trash folder in the account&apos;s settings, or clear &quot;Move deleted mail to the trash folder&quot; to delete in place.</source>
        <translation>Der Server kennzeichnet keinen Ordner als Papierkorb; es wurde nichts gelöscht. Nennen Sie den Papierkorb-Ordner in den Einstellungen des Kontos, oder schalten Sie „Gelöschte Mails in den Papierkorb verschieben“ aus, um direkt zu löschen.</translation>
    </message>
    <message>
        <source>The server refused to list its folders: %1</source>
        <translation>Der Server hat die Auflistung seiner Ordner abgelehnt: %1</translation>
    </message>
    <message>
        <source>The trash folder&apos;s name cannot be sent back; nothing was deleted.</source>
        <translation>Der Name des Papierkorbs kann nicht zurückgesendet werden; es wurde nichts gelöscht.</translation>
    </message>
    <message>
        <source>The server refused to delete the messages: %1</source>
        <translation>Der Server hat das Löschen der Nachrichten abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server refused to send the message: %1</source>
        <translation>Der Server hat das Senden der Nachricht abgelehnt: %1</translation>
    </message>
    <message>
        <source>The message is no longer on the server.</source>
        <translation>Die Nachricht ist nicht mehr auf dem Server.</translation>
    </message>
    <message>
        <source>The server is not an IMAP4rev1 server.</source>
        <translation>Der Server ist kein IMAP4rev1-Server.</translation>
    </message>
    <message>
        <source>The server does not offer STARTTLS, so the connection cannot be encrypted; nothing was sent.</source>
        <translation>Der Server bietet kein STARTTLS an, daher kann die Verbindung nicht verschlüsselt werden; es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The server does not allow logging on with a password.</source>
        <translation>Der Server erlaubt keine Anmeldung mit Passwort.</translation>
    </message>
    <message>
        <source>The user name or password holds characters this server can only take with AUTHENTICATE PLAIN, which it does not offer.</source>
        <translation>Benutzername oder Passwort enthalten Zeichen, die dieser Server nur mit AUTHENTICATE PLAIN annimmt, das er nicht anbietet.</translation>
    </message>
    <message>
        <source>The server does not offer the logon method %1.</source>
        <translation>Der Server bietet die Anmeldemethode %1 nicht an.</translation>
    </message>
    <message>
        <source>The folder is open read-only; nothing was deleted.</source>
        <translation>Der Ordner ist schreibgeschützt geöffnet; es wurde nichts gelöscht.</translation>
    </message>
    <message>
        <source>The server cannot move messages to the trash; nothing was deleted.</source>
        <translation>Der Server kann keine Nachrichten in den Papierkorb verschieben; es wurde nichts gelöscht.</translation>
    </message>
    <message>
        <source>This server cannot delete single messages (it lacks UIDPLUS); nothing was deleted.</source>
        <translation>Dieser Server kann keine einzelnen Nachrichten löschen (ihm fehlt UIDPLUS); es wurde nichts gelöscht.</translation>
    </message>
    <message>
        <source>The server reported removed messages in a form it was not asked for.</source>
        <translation>Der Server hat entfernte Nachrichten in einer Form gemeldet, um die er nicht gebeten wurde.</translation>
    </message>
    <message>
        <source>The server reported more removed messages than this program accepts.</source>
        <translation>Der Server hat mehr entfernte Nachrichten gemeldet, als dieses Programm annimmt.</translation>
    </message>
</context>
</TS>
