<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>AccountFailures</name>
    <message>
        <source>and 1 more account</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>and %n more accounts</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AccountStore</name>
    <message>
        <source>The account key &quot;%1&quot; cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No desktop keyring answers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account key &quot;%1&quot; cannot be moved to &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account key &quot;%1&quot; cannot be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeletionPlan</name>
    <message>
        <source>1 message</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n messages</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 account</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n accounts</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Deleting %1 from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 skipped: no longer on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 skipped: could not be confirmed on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 not deleted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>New mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n new messages</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>(no subject)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Show inbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialUpConnectionStep</name>
    <message>
        <source>NT detected. Phonebook is </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to locate phonebook file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to load the dial-up connection &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting from Internet...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting from Internet...the connection is still up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting from Internet...success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dial up network status: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication failed. Probably wrong password or username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DUN Error: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DistributionUpdates</name>
    <message>
        <source>Pelnoria AutoUpdate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pelnoria is updated by your distribution&apos;s package manager.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadProgress</name>
    <message>
        <source>%1 of %2 bytes received.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InboxMenus</name>
    <message>
        <source>Commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  &amp;Check  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  &amp;Delete  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  De&amp;tails  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   &amp;Reply   </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    &amp;Abort   </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> &amp;Settings </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inbox &amp;Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Inbox &amp;Notifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;End whole program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize to &amp;Tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Check email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De&amp;tails</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select A&amp;ll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;Nothing	Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Inverse Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;ules...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mailbox si&amp;ze...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Account setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pelnoria Homepage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quorvane Homepage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Read the tutorial &quot;How to use Pelnoria&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;What is Pelnoria good for?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mailing List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Subscribe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unsubscribe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto&amp;Update Pelnoria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Large Symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Small Symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&amp;ist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check/Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Inverse</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InboxWindowLayout</name>
    <message>
        <source>The key %1 cannot be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key Settings cannot be created</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>The file &quot;%1&quot; cannot be written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyringSecrets</name>
    <message>
        <source>No desktop keyring answers.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MailRule</name>
    <message>
        <source>unknown condition &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the size &quot;%1&quot; is not a number of KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the attachment condition must be yes or no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a header field name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the condition &quot;%1&quot; has no text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text of &quot;%1&quot; is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the regular expression is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the regular expression is longer than %1 characters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MailboxSizes</name>
    <message>
        <source>%1, %2 waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 over 5 MB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageDetails</name>
    <message>
        <source>(%1 shortened: %2 characters received, the first %3 shown)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotifierSkins</name>
    <message>
        <source> could not be found attempting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to load the default skin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordCommand</name>
    <message>
        <source>The password command did not answer within %1 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password command is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password command could not be started: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password command wrote more than %1 KiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password command ended abnormally.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password command failed (exit code %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password command wrote no password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password command was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordKeyring</name>
    <message>
        <source>No desktop keyring answers (no Secret Service runs in this session).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop keyring holds no password for this account, or it is locked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop keyring refused access: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No desktop keyring answers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop keyring failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop keyring did not answer within %1 seconds (it may be locked).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PelnoriaApplication</name>
    <message>
        <source>The profile folder &quot;%1&quot; cannot be created, so Pelnoria cannot keep its settings and ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Pelnoria cannot make sure that it runs only once for this profile, and ends.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewFile</name>
    <message>
        <source>The message folder %1 is a symbolic link; no message is written there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message folder %1 could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message folder %1 could not be made private.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message could not be written to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message folder %1 holds too many preview files.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewTexts</name>
    <message>
        <source> kbytes) of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> kbytes received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download aborted (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kb limit reached)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramBusService</name>
    <message>
        <source>No session bus was found, so Pelnoria cannot be reached over D-Bus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The D-Bus object %1 cannot be made: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The D-Bus name %1 belongs to another program (is Pelnoria running for another profile?), so this one cannot be reached over D-Bus.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramSettings</name>
    <message>
        <source>The settings key &quot;%1&quot; cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>The stored values of %1 could not be read either.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no setting of the program.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramWindows</name>
    <message>
        <source>No system tray was found, so Pelnoria keeps its window open.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RasStates</name>
    <message>
        <source>the device was disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetworkManager stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no valid address configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the VPN service did not start in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the VPN service failed to start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no password was given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the login failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection profile was removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a connection it depends on failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device could not be set up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device was removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegText</name>
    <message>
        <source>a broken character code in a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an unknown escape \%1 in a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a text without its closing quote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a value name without &quot;=&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>characters after the end of a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number that is not 8 hexadecimal digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binary data that is not a list of two-digit hexadecimal bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a value of an unknown type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is larger than 16 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file holds binary data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is not UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a line longer than 1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file does not begin with &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a key line without &quot;]&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a key outside of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a key nested deeper than %1 levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a key with an empty or invalid name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a line that is neither a key nor a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a value outside of any key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binary data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings file &quot;%1&quot; cannot be read (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; cannot be read (%2). Pelnoria ends and leaves the file as it is; make it readable and start Pelnoria again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a link to nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is no regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is larger than 16 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be read (%2). It was kept as &quot;%3&quot;, and Pelnoria starts with empty settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the damaged settings file &quot;%1&quot; could not be moved aside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be read (%2), and it could not be moved aside either. Pelnoria starts with empty settings and leaves the file as it is, so settings changed now are not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved to &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; is missing in the key &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; in the key &quot;%2&quot; holds %3 where %4 belongs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; in the key &quot;%2&quot; holds %3 bytes where 8 belong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; in the key &quot;%2&quot; holds no valid date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; cannot be written: the key &quot;%2&quot; is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; cannot be written: the key &quot;%2&quot; is not open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; cannot be written to the key &quot;%2&quot;: it is no valid date.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large to be read: it has %2 bytes, and at most %3 are read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file is named.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a plain file (it is a folder, a named pipe or a device), so it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReplyAddress</name>
    <message>
        <source>Nothing selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a mail from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No mail program could be started for the reply.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RulePattern</name>
    <message>
        <source>the regular expression uses a back reference (%1), which is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the regular expression uses &quot;%1&quot;: look-ahead, look-behind and atomic groups are not supported (a named group is written (?P&lt;name&gt;...))</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the regular expression is too large; repeat less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the regular expression is not valid: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RuleReport</name>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 message</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n messages</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>: not applied: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 saved from deletion or marking)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would delete %1 (%2), mark %3, keep %4 from other rules</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RuleStore</name>
    <message>
        <source>the action &quot;%1&quot; is not keep, mark or delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 conditions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rule %1: more than %2 rules are stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rule %1 (&quot;%2&quot;): %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rules key &quot;%1&quot; cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rule key %1 cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecondStart</name>
    <message>
        <source>Pelnoria already runs for this profile, but its window cannot be shown: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no session bus answers (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not on the session bus as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on the session bus is the copy of another profile.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsPages</name>
    <message>
        <source>Start Pelnoria when I log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop downloading after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kbytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Save/Open Extension:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note that &quot;message is not complete&quot; if necessary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop downloading when attachment detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically open message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for new &amp;mail all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t connect modem automatically for Autocheck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Flash tray icon on new mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show Inbox Notfier on new mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play sound on new mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Announce new mail in a desktop &amp;notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use sound settings of current Inbox Notifier skin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define own sound settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se&amp;lect...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look for program update every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>days.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Network connection (LAN)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modem connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;dd...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Program Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Email Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto&amp;Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto&amp;Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Autodial</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShortcutLink</name>
    <message>
        <source>The value of %1 holds an escape that is not allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value of %1 is no number from 0 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open link file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: there is no such file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: the file is too large for a desktop entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: this is no desktop entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in getting Target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: its Exec line cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create .lnk file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SkinAboutTexts</name>
    <message>
        <source>Comments from the author: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SkinInfo</name>
    <message>
        <source>No comments found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SkinLoader</name>
    <message>
        <source>the picture %1 given for %2 cannot be used: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture %1 given for %2 cannot be read: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its pictures together need more than %1 MiB of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count in [%1] is %2, but it must lie between 0 and %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1 of [%2] has %3 fields, but at least %4 are needed: %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>field %1 (%2) of entry %3 of [%4] is %5, which is not a whole number of 32 bits (decimal, or &quot;$&quot; and hexadecimal digits, without blanks)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (given by %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ver in [Version] is %1, but a skin with hot areas must have Ver 140 or 150</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the thumb of track bar %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the dragged thumb of track bar %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the mask picture %1 cannot be made into a window outline: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The skin &quot;%1&quot; cannot be loaded: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The skin &quot;%1&quot; cannot be loaded: there is not enough memory.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SkinPicture</name>
    <message>
        <source>it is a metafile, and metafile pictures cannot be shown here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its name has no extension that tells its picture type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pictures of the type &quot;.%1&quot; cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is %1 × %2 pixels, more than the %3 × %3 pixels or %4 MiB a skin picture may have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it names a place outside the skin&apos;s folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the skin&apos;s folder cannot be found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no such file is in the skin&apos;s folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it leads outside the skin&apos;s folder through a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it names a folder, not a picture file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file has %1 bytes, more than the %2 MiB a skin picture file may have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be decoded as a %1 picture (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is not enough memory to hold it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SkinRegion</name>
    <message>
        <source>its outline is too finely broken up (more than %1 pieces)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartWithDesktop</name>
    <message>
        <source>Unable to create .lnk file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete link file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusNotifierItem</name>
    <message>
        <source>No session bus was found for the tray icon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tray icon cannot be put on the session bus: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tray icon&apos;s name %1 cannot be taken: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TXJustOne</name>
    <message>
        <source>Pelnoria is already running for this profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its folder is not writable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the system refused it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lock file &quot;%1&quot; cannot be created: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TmMail</name>
    <message>
        <source>The mail server %1 did not finish the TLS handshake within %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 could not be reached within %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected to the mail server %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no message %1 on the mail server %2 (it holds %3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No mail server is set for this account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The login name or password for %1 holds a line break, which POP3 cannot carry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The access token for %1 is empty or holds a control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no message number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the mail server %1 ended before QUIT; the messages marked for deletion are still there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection was ended by an abort.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown mail action %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 did not send its greeting within %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 did not answer within %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The session did not end properly; messages marked for deletion may still be there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 %2; the connection was ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the mail server %1 is not secure: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 refused the connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 closed the connection before it confirmed the end of the session; messages marked for deletion may still be there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 closed the connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the mail server %1 was lost: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent a line of more than 1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent a reply line of more than 8 KiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent data nobody asked for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>did not greet as a POP3 server (&quot;%1&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent a reply that is not POP3 (&quot;%1&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent more than %1 capability lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>listed more messages than it holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent a message size that cannot be right (&quot;%1&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>listed message %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent more unique ids than it holds messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent an invalid unique id (&quot;%1&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent a unique id for message %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent more of message %1 than its listed size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent a message header of more than 4 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 refused STLS (&quot;%2&quot;); this account allows no unencrypted connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent data after agreeing to STLS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 refused the login name (&quot;%2&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>asked for more than the log-on credentials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 refused the log-on (&quot;%2&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> It answered the access token with: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 refused to count the messages (&quot;%2&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent a message count that cannot be right (&quot;%1&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 refused to list the messages (&quot;%2&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 refused to send message %2 (&quot;%3&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 refused to delete message %2 (&quot;%3&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 did not end the session properly (&quot;%2&quot;); messages marked for deletion may still be there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 does not offer STLS; this account allows no unencrypted connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mail server %1 does not offer the %2 log-on that this account is set to use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mailbox on the mail server %1 changed while its headers were read; check again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TmRAS</name>
    <message>
        <source>not permitted to start the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection profile was not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no device can carry the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetworkManager did not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetworkManager could not start the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no dial-up connection was loaded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TpvlUrl</name>
    <message>
        <source>Couldn&apos;t launch default browser</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateReminder</name>
    <message>
        <source>Free Web Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> has detected that it is time to check for an AutoUpdate. Do you want to check now?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateSignature</name>
    <message>
        <source>This copy of Pelnoria holds no key to check downloads with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No signature could be retrieved for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its signature file holds no valid signature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its signature does not match: the file is not the one that was published.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded file could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::AccountListing</name>
    <message>
        <source>Connecting to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving Message #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while connecting to mail server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n mail found</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No mail waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: the mail server cannot send headers alone; each message is read up to its header, and a long one on a connection of its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Trying to disconnect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Trying to abort.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::CheckCycle</name>
    <message>
        <source>Missing Settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No email account settings found. Please set up a new account or import one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Active Email Account:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No active email accounts found. Please set up and/or activate one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the desktop keyring to give the password of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (it may ask to be unlocked) ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: the desktop keyring holds no password for this account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No internet connection could be established</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running the password command of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it did not answer within %1 seconds (it may be waiting to be unlocked).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> keeps the password of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> in the desktop keyring and cannot get it:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes: ask the keyring again (unlock it first if it is locked).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No: type the password now and keep it in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;s own settings file instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel: leave the account out for now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop Keyring:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No POP server specified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No login name specified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No password specified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> cannot proceed without the following information:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Please complete this in the following window and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while connecting to mail server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User abort request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a mail from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account %1 has changed since the last check; nothing deleted there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting from account %1 of %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating List...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving Message #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Account:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marking </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirming message </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n mail found</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No mail waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: the mail server cannot send headers alone; each message is read up to its header, and a long one on a connection of its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No message found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 message found</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n messages found</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source> Trying to disconnect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Trying to abort.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped message </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: no longer on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: could not be confirmed on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message %1 Account:%2 is now message %3 on the server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::HttpRequest</name>
    <message>
        <source>The server did not answer in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server did not send everything within %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server sent more than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server redirected to an address that is not as safe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered with status %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::InboxAdArea</name>
    <message>
        <source>This application is ad-supported</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::InboxListModel</name>
    <message>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attachment</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::InboxStatusArea</name>
    <message>
        <source>Show or hide the activity list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;qt&gt;These accounts could not be checked:&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::ProgramAutomation</name>
    <message>
        <source>The announced message is no longer on the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message cannot be previewed while Pelnoria is busy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The announced messages were not deleted: Pelnoria is busy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The announced messages are no longer on the server.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TAboutBoxFrm</name>
    <message>
        <source>About Quorvane Pelnoria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made by Quorvane, freeware edition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pelnoria is freeware: you may use it and pass it on free of charge. The terms are in the licence file that comes with the program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Program description...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TAccountEditForm</name>
    <message>
        <source>Move the mouse cursor over the input boxes to get a tip on what to fill in. More detailed instructions, the FAQ on Pelnoria, are on our web site at www.quorvane.example/pelnoria.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Here you can enter anything that helps you to remember what account you mean. This description will reappear in the window &quot;Inbox Preview&quot; and tell you on what account you received a specific email.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is often your email address or the part of your email address before the @. For example: kelvo.tovrik or kelvo.tovrik@example.com .If you&apos;re not sure what you have to enter then look it up in one of your other email programs or ask your email provider.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password you once have choosen for your email account or that was given to you by your email provider. Note that you have to enter it in any case since it can not be imported by Pelnoria for security reasons. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The internet address of your email service. Note that only POP3 accounts will work with Pelnoria. Imap or web-based services like ZDNet Mail, Yahoo, HotMail, etc.do not. If you don&apos;t know what you have to enter for that setting try to look it up in your other email programs like Outlook, Outlook Express, Eudora or Netscape.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the connection to your email service is protected. SSL/TLS (port 995) and STARTTLS (port 110) encrypt your password and your mail; choose None only when your email provider offers no encryption.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port of your email service. It follows the security choice (995 for SSL/TLS, 110 for STARTTLS and None) until you enter another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How Pelnoria logs on to your email service: with your password, or with an OAuth 2.0 access token, which the large email providers ask for. A token comes from the password command below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A command whose first line of output is your password or, with an OAuth 2.0 log-on, your access token: a password manager or your email provider&apos;s token helper, for example pass show mail/example. It runs without a shell (a word with blanks goes in double quotes), each time the account is checked. Leave it empty to use the password above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keeps the password in your desktop&apos;s keyring (GNOME Keyring, KWallet, KeePassXC) instead of Pelnoria&apos;s settings file. When the keyring is locked or missing at start-up, Pelnoria asks for the password at the next check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without encryption your password and your mail travel unencrypted over the network, where others can read them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL/TLS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None — unencrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OAuth 2.0 token (XOAUTH2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OAuth 2.0 token (OAUTHBEARER)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the password in the desktop keyring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POP3 (Receives emails)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP (Sends emails)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log-on:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password command:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TEmailPreviewForm</name>
    <message>
        <source>Email Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outlook *.eml (*.eml);;Internet Mail *.msg (*.msg);;Text File *.txt (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 kb/sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;AutoOpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close/Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No internet connection could be established</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account of this message is no longer set up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running the password command of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message is no longer on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n mail found</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No mail waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download finished. Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving Message #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message could not be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program could be started to open </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message could not be saved as </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The place of the Email Preview window could not be read: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Email Preview settings could not be stored: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TImportESettForm</name>
    <message>
        <source>Email Settings Importer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email settings in use by other programs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TInboxPreview</name>
    <message>
        <source>Inbox Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a mail from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop keyring could not take the password of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pelnoria keeps it in its own settings file meanwhile and tries the keyring again at the next check. To keep it there for good, turn off &quot;Keep the password in the desktop keyring&quot; for the account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop keyring could not take a password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop Keyring:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TMailboxSizeForm</name>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mailbox size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per account:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per sender:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sender</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all from this &amp;sender</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all &amp;over %1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TMainForm</name>
    <message>
        <source>Quorvane Pelnoria Freeware Edition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free software. Keep your mailbox under control.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Inbox &amp;Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Inbox &amp;Notifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Account Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program &amp;Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pelnoria &amp;Homepage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pelnoria Auto&amp;Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;End whole program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> — no messages waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> — 1 message waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source> — %n messages waiting</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>
These accounts could not be checked:
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TMsgDetailFrm</name>
    <message>
        <source>Message Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete Message Header:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing found...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a mail from the list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TNotifierForm</name>
    <message>
        <source>Inbox Notifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on &amp;top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About this skin...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Skin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download new skins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Account Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Inbox Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for new mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Inbox Notifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t launch default browser</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TPopSettingsForm</name>
    <message>
        <source>Email Account Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De/&amp;Activate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;up    </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move do&amp;wn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Large Symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Small Symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No account selected!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TRASPasswordDlg</name>
    <message>
        <source>RAS Dial-up password is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pelnoria could not find the password for this dial-up connection. Please enter it here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TRulesForm</name>
    <message>
        <source>(no name)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M&amp;ove up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move do&amp;wn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Na&amp;me:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep (wins over every delete rule)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark (select in the list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Action:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply after automatic checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Conditions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One condition a line; all must hold. size-above KB, size-below KB, sender ADDRESS-OR-DOMAIN, recipient ADDRESS-OR-DOMAIN, subject TEXT, subject-regex EXPRESSION, header NAME: VALUE, attachment yes|no, account NAME. * stands for any text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry r&amp;un</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule / From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules that cannot be read are left out and never applied:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rules changed during the dry run; make a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A rule has at most %1 conditions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: %2. The rule was not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A rule needs at least one condition. The rule was not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running the rules over %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No messages from the last check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A check or deletion is running; apply the rules when it has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rules could not be applied now; make a new dry run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule &quot;%1&quot; deletes message %2 %3: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rules&apos; deletion was not started: a check was running.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TSettingsForm</name>
    <message>
        <source>Pelnoria Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound settings could not be stored in %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings key &quot;Settings&quot; cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave files (*.wav)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TSkinAboutBox</name>
    <message>
        <source>About the current skin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Pelnoria skin was made by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Homepage of the author:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email address of the author:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t launch default browser</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TSkinForm</name>
    <message>
        <source>Please Drop on a Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TWebDlProgress</name>
    <message>
        <source>Download Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TWebFileInfo</name>
    <message>
        <source>Application (*.EXE)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zipped File (*.ZIP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Error unknown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Error: &quot;%1.&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exception</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error retrieving update information.<byte value="xd"/>Exception: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing Home URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not retrieve version information<byte value="xd"/>because no home url was provided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing Tag Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not retrieve version information<byte value="xd"/>because no tag information was provided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking For Update...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not retrieve version information from the Internet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Update Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no update available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current version is %1.<byte value="xd"/>Version %2 is available.<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download the update?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Update As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.<byte value="xd"/>Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error occurred while downloading update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to install the update now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>This will close %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>so it was not started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not start program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifying Download...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Not Verified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded file could not be verified, %1.<byte value="xd"/>%2<byte value="xd"/>It was kept at %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to view the ReadMe file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The read-me&apos;s address names no file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading ReadMe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>so it was not opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving ReadMe...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TWebReadMeForm</name>
    <message>
        <source>Read Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TWebWaitForm</name>
    <message>
        <source>Please Wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pelnoria::TWizard</name>
    <message>
        <source>&amp;Proceed &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autoupdate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mailing List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to
Quorvane Pelnoria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This wizard will help you to find the correct settings for Quorvane Pelnoria and will explain you how the program works.

It is highly recommended that you read every step of this wizard and follow the instructions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What can Pelnoria do for me?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing the settings for the email accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pelnoria needs to know the settings to get to your pop3 email server. In the following window you can set up your email accounts and give that information.I recommend to use the button &quot;Import&quot; to get these settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LAN or Dial-up?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the following window you can tell Pelnoria if it shall attempt to dial a modem/ISDN card when it needs a connection. If your computer is constantly connected to the internet over a network card you should select the LAN option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program can check automatically if there&apos;s a newer version of itself available. It will connect to the internet and compare the version numbers. It is recommended that you check for a new version now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Click here to check for newer version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program will remind you in regular intervals to check for updates while using the software. You will also have the option to force a check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autochecking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the following window you can tell Pelnoria to check for new mail on its own. If you choose this option the program will tell you as soon as new mail arrives. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start when I log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pelnoria has a feature to place itself in the start-up group. This enables the program to start automatically every time you start up your computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Pelnoria when I log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you want to stay informed of new features and bug fixes of Quorvane Pelnoria then sign up for the free Pelnoria email mailing list. On this list we also want to give you valuable tips and tricks on how to use the software as well as answering the most asked questions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes, sign me up!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can also sign up by sending a blank email to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The most necessary settings are now set up and Pelnoria is ready to use.If you want to read short tutorial on how to use Pelnoria the click the button below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;I want to read the tutorial &quot;How to use Pelnoria&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; &amp;Back to last step</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
