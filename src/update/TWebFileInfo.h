// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Launchers.h"
#include "platform/MessageBoxes.h"
#include "platform/SteadyClock.h"
#include "update/DownloadProgress.h"
#include "update/HttpRequest.h"
#include "update/UpdatePage.h"
#include "update/UpdateSignature.h"
#include "update/VersionCompare.h"

#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QString>

#include <functional>

namespace pelnoria {

class UpdateWindows;

enum class TWfiDateFormat { wfidDFSDate, wfidNone };

enum TWfiOption {
    wfioAlwaysOverwrite = 0x01,
    wfioDisplayUI = 0x02,
    wfioDisplayReadMe = 0x04,
    wfioRunUpdate = 0x08,
    wfioExitDuringUpdate = 0x10,
};
Q_DECLARE_FLAGS(TWfiOptions, TWfiOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TWfiOptions)

// The names of the page facts a caller cares about. The page is read only when one of them, the
// author's mail address aside, is set; the names looked for on the page are fixed.
struct TWfiTags {
    QString AuthorTag, AuthorEMailTag, DateTag, DownloadTag, ProductNameTag, ReadMeTag, ReadMeExtTag,
        RedirectTag, RunParamsTag, VersionTag;
    bool noneButAuthorEMail() const;
};

// The update component: reads the maker's update page, decides whether the version it offers is
// newer than the running one and leads the user through the read-me, the download and the start
// of the update. Every download that would be started or opened is first checked against its
// Ed25519 signature, published at its address plus ".sig".
class TWebFileInfo : public QObject {
    Q_OBJECT
public:
    struct Seams {
        MessageBoxes &messageBoxes;
        FileDialogs &fileDialogs;
        UrlOpener &urlOpener;
        ProcessRunner &processRunner;
        UpdateWindows &windows;
        SteadyClock &clock;  // the time-outs of the requests
    };

    static constexpr qint64 kMaxPageBytes = 1 << 20;
    static constexpr qint64 kMaxReadMeBytes = 1 << 20;
    static constexpr int kMaxPageRedirects = 5;
    // A download to file stops past this unless told otherwise (setMaxDownloadBytes).
    static constexpr qint64 kDefaultMaxDownloadBytes = qint64(512) << 20;
    // However steadily a download's bytes come, it ends when this has passed.
    static constexpr qint64 kDownloadDeadlineMs = 60 * 60 * 1000;

    explicit TWebFileInfo(Seams seams, QObject *parent = nullptr);
    ~TWebFileInfo() override;

    // --- Properties -------------------------------------------------------------------------
    // True once the page was read; later checks reuse its facts. Only false can be assigned.
    bool Active() const { return m_active; }
    void setActive(bool active);
    QString CurrentVersion() const { return m_currentVersion; }
    void setCurrentVersion(const QString &version) { m_currentVersion = version; }
    void setDateFormat(TWfiDateFormat format) { m_dateFormat = format; }
    // Taken only when longer than 6 characters and beginning, in any case, with "http://" or
    // "https://"; taking one clears Active.
    QString HomeURL() const { return m_homeUrl; }
    void setHomeURL(const QString &url);
    TWfiTags &InfoTags() { return m_tags; }
    QString LastError() const { return m_lastError; }
    TWfiOptions Options() const { return m_options; }
    void setOptions(TWfiOptions options) { m_options = options | wfioDisplayUI; }
    void setProxyHost(const QString &host) { m_proxyHost = host; }
    void setProxyPort(int port) { m_proxyPort = port; }
    // While UIOwnerFont is true the windows take the owner's font (the desktop's, when no owner
    // font is given); assigning UIFont clears UIOwnerFont.
    QFont UIFont() const;
    void setUIFont(const QFont &font);
    bool UIOwnerFont() const { return m_uiOwnerFont; }

    QString DownloadURL() const { return m_facts.DownloadURL; }
    QString ProductName() const { return m_facts.ProductName; }
    QString ProductAuthor() const { return m_facts.ProductAuthor; }
    QString ProductAuthorEMail() const { return m_facts.ProductAuthorEMail; }
    QString ProductDateStr() const { return m_facts.ProductDateStr; }
    QString ProductReadMe() const { return m_facts.ProductReadMe; }
    QString ProductReadMeExt() const { return m_facts.ProductReadMeExt; }
    QString ProductVersion() const { return m_facts.ProductVersion; }
    QString RunParams() const { return m_facts.RunParams; }
    // What a download to file may grow to. The update file is held to the size its page states,
    // when it states one below this.
    qint64 MaxDownloadBytes() const { return m_maxDownloadBytes; }
    void setMaxDownloadBytes(qint64 bytes) { m_maxDownloadBytes = qMax<qint64>(1, bytes); }
    // The page's stated size of the update file, bounded by MaxDownloadBytes.
    qint64 updateFileLimit() const;
    QDate ProductDate() const { return m_productDate; }  // invalid: none
    // The name the update file is saved under unless the user picks another; empty when the
    // address offers no plain file name.
    QString downloadFileName() const { return m_downloadFileName; }

    // The key a download's signature is checked against (64 hex digits); without a usable one
    // nothing downloaded is ever started or opened.
    void setUpdatePublicKey(const QString &hexKey) { m_signature = UpdateSignature(hexKey); }
    // How the program ends after starting an update, when wfioExitDuringUpdate is set.
    void setExitCommand(std::function<void()> exitProgram) { m_exitProgram = std::move(exitProgram); }
    // The program is ending: a running request stops, its window closes, and no box follows.
    void endWithProgram();

    // --- Operations -------------------------------------------------------------------------
    // The whole dialogue: version check, read-me, download, start. True when an update was
    // downloaded.
    bool CheckForUpdate();
    // Reads the page unless Active; false when its facts are not available.
    bool fetchPage();
    bool isNewer() const;
    // The read-me offer; true when a read-me was handled.
    bool readMeOffer(bool ask);
    bool downloadUpdate(const QString &targetPath);
    // Past maxBytes (-1: MaxDownloadBytes) the download stops as failed; its partial file stays.
    bool downloadToFile(const QString &url, const QString &targetPath, const QString &text,
                        qint64 maxBytes = -1);
    // The progress window's Cancel.
    void btnCancelClick();

signals:
    // Every piece of data of every download (also after a cancel).
    void OnDownloadProgress(qint64 bytesReceived, qint64 fileSize);

private:
    bool fetchPageStep(int redirectsSoFar);
    bool handOver();
    bool fetchToMemory(const QString &url, const QString &waitingText, qint64 maxBytes, QByteArray *body);
    void startRequest(const QString &url, QIODevice *file, qint64 maxBytes,
                      qint64 deadlineMs = HttpRequest::kDefaultDeadlineMs);
    // Shows the waiting window until the running request is done or the user cancels it.
    void waitForRequest(const QString &text);
    void requestDone();
    void dataReceived(qint64 received, qint64 total);
    void showExceptionBox();
    // The check of a downloaded file; false (after a warning box saying so) when it did not pass.
    bool verified(const QString &url, const QString &path, const QString &notDoneWords);
    QString unknownOr(const QString &intro) const;
    MessageBoxes::Answer box(MessageBoxes::Icon icon, const QString &caption, const QString &text,
                             MessageBoxes::Buttons buttons = MessageBoxes::Buttons::Ok);

    Seams m_seams;
    HttpRequest m_http;
    UpdateSignature m_signature{QString()};
    std::function<void()> m_exitProgram;

    bool m_active = false;
    QString m_currentVersion;
    TWfiDateFormat m_dateFormat = TWfiDateFormat::wfidDFSDate;
    QString m_homeUrl;
    TWfiTags m_tags;
    QString m_lastError;
    TWfiOptions m_options = wfioDisplayUI | wfioDisplayReadMe | wfioRunUpdate | wfioExitDuringUpdate;
    QString m_proxyHost;
    int m_proxyPort = 80;
    QFont m_uiFont;
    bool m_uiOwnerFont = true;
    TWfiVersionFormat m_versionFormat = TWfiVersionFormat::wfivBuildNumber;

    UpdatePageFacts m_facts;
    QDate m_productDate;
    QString m_downloadFileName;
    QString m_downloadTarget;

    bool m_waiting = false;      // the waiting window belongs to the running request
    bool m_downloading = false;  // the progress window belongs to the running request
    bool m_cancelled = false;
    bool m_waitCancelled = false;  // the user stopped the read behind the waiting window
    qint64 m_maxDownloadBytes = kDefaultMaxDownloadBytes;
    bool m_ending = false;
    QString m_exceptionText;
    DownloadProgress m_progress;
};

}  // namespace pelnoria
