// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/TWebFileInfo.h"

#include "update/PlainFileName.h"
#include "update/ReadMeText.h"
#include "update/UpdateHandOver.h"
#include "update/UpdateSaveName.h"
#include "update/UpdateWindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace pelnoria {

namespace {

using Icon = MessageBoxes::Icon;
using Buttons = MessageBoxes::Buttons;
using Answer = MessageBoxes::Answer;

constexpr const char *kApplicationTitle = "Pelnoria";

}  // namespace

bool TWfiTags::noneButAuthorEMail() const {
    for (const QString *tag : {&AuthorTag, &DateTag, &DownloadTag, &ProductNameTag, &ReadMeTag, &ReadMeExtTag,
                               &RedirectTag, &RunParamsTag, &VersionTag})
        if (!tag->isEmpty()) return false;
    return true;
}

TWebFileInfo::TWebFileInfo(Seams seams, QObject *parent)
    : QObject(parent), m_seams(seams), m_http(seams.clock) {
    connect(&m_http, &HttpRequest::done, this, &TWebFileInfo::requestDone);
    connect(&m_http, &HttpRequest::progress, this, &TWebFileInfo::dataReceived);
}

TWebFileInfo::~TWebFileInfo() = default;

void TWebFileInfo::setActive(bool active) {
    if (!active) m_active = false;
}

void TWebFileInfo::setHomeURL(const QString &url) {
    const QString lower = url.toLower();
    if (url.size() <= 6) return;
    if (!lower.startsWith(QLatin1String("http://")) && !lower.startsWith(QLatin1String("https://"))) return;
    m_homeUrl = url;
    m_active = false;
}

QFont TWebFileInfo::UIFont() const {
    if (m_uiOwnerFont) return QGuiApplication::font();
    return m_uiFont;
}

void TWebFileInfo::setUIFont(const QFont &font) {
    m_uiFont = font;
    m_uiOwnerFont = false;
}

void TWebFileInfo::endWithProgram() {
    m_ending = true;
    if (m_http.isRunning()) m_http.abort();
}

MessageBoxes::Answer TWebFileInfo::box(Icon icon, const QString &caption, const QString &text,
                                       Buttons buttons) {
    return m_seams.messageBoxes.show(icon, caption, text, buttons);
}

QString TWebFileInfo::unknownOr(const QString &intro) const {
    if (m_lastError.isEmpty()) return intro + tr("\rError unknown.");
    return intro + tr("\rError: \"%1.\"").arg(boxText(m_lastError));
}

// --- Requests --------------------------------------------------------------------------------

void TWebFileInfo::startRequest(const QString &url, QIODevice *file, qint64 maxBytes, qint64 deadlineMs) {
    m_exceptionText.clear();
    m_waitCancelled = false;
    m_seams.windows.setFont(UIFont());
    m_http.setProxy(m_proxyHost, m_proxyPort);
    m_http.start(QUrl(url), file, maxBytes, deadlineMs);
}

void TWebFileInfo::waitForRequest(const QString &text) {
    m_waiting = true;
    m_seams.windows.execWaiting(text, [this] {
        m_waitCancelled = true;
        m_http.abort();
    });
    m_waiting = false;
}

qint64 TWebFileInfo::updateFileLimit() const {
    bool number = false;
    const qint64 stated = m_facts.DownloadSize.toLongLong(&number);
    return number && stated > 0 ? qMin(stated, m_maxDownloadBytes) : m_maxDownloadBytes;
}

void TWebFileInfo::requestDone() {
    m_lastError = m_http.errorCode() != 0 ? m_http.reasonPhrase() : QString();
    // A body that could not be stored is this side's fault, reported as the client's own error.
    if (m_http.storeFailed()) m_exceptionText = m_http.reasonPhrase();
    if (m_waiting) m_seams.windows.closeWaiting();
    if (m_downloading) m_seams.windows.closeProgress(m_cancelled);
}

void TWebFileInfo::dataReceived(qint64 received, qint64 total) {
    if (!m_downloading) return;
    if (!m_cancelled) {
        m_progress.update(received, total);
        m_seams.windows.setProgress(m_progress.text(), m_progress.percent());
    }
    emit OnDownloadProgress(received, total);
}

void TWebFileInfo::showExceptionBox() {
    if (m_exceptionText.isEmpty() || m_ending) return;
    box(Icon::Warning, tr("Exception"),
        tr("Error retrieving update information.\rException: %1.").arg(boxText(m_exceptionText)));
}

bool TWebFileInfo::fetchToMemory(const QString &url, const QString &waitingText, qint64 maxBytes,
                                 QByteArray *body) {
    m_lastError.clear();
    startRequest(url, nullptr, maxBytes);
    waitForRequest(waitingText);
    m_seams.windows.releaseWaiting();
    const int status = m_http.statusCode();
    if (status > 200 && m_lastError.isEmpty()) m_lastError = m_http.statusWords();
    if (!m_lastError.isEmpty()) return false;
    *body = m_http.body();
    return true;
}

// --- The page --------------------------------------------------------------------------------

bool TWebFileInfo::fetchPage() {
    const bool ok = fetchPageStep(0);
    m_seams.windows.releaseWaiting();
    return ok;
}

bool TWebFileInfo::fetchPageStep(int redirectsSoFar) {
    if (m_active) return true;
    if (m_homeUrl.isEmpty()) {
        box(Icon::Warning, tr("Missing Home URL"),
            tr("Can not retrieve version information\rbecause no home url was provided."));
        return false;
    }
    if (m_tags.noneButAuthorEMail()) {
        box(Icon::Warning, tr("Missing Tag Information"),
            tr("Can not retrieve version information\rbecause no tag information was provided."));
        return false;
    }
    m_lastError.clear();
    startRequest(m_facts.RedirectURL.isEmpty() ? m_homeUrl : m_facts.RedirectURL, nullptr, kMaxPageBytes);
    waitForRequest(tr("Checking For Update..."));
    // The user's own stop needs no box to tell of it.
    if (m_ending || m_waitCancelled) return false;
    showExceptionBox();

    const int status = m_http.statusCode();
    if (status > 200) {
        m_lastError = m_http.statusWords();
        box(Icon::None, QLatin1String(kApplicationTitle), QString::number(status));
    }
    m_facts = UpdatePageFacts();
    m_productDate = QDate();
    m_downloadFileName.clear();
    bool ok = false;
    if (m_lastError.isEmpty()) {
        m_facts = parseUpdatePage(decodeUpdatePage(m_http.body()));
        if (m_dateFormat == TWfiDateFormat::wfidDFSDate && !m_facts.ProductDateStr.isEmpty())
            m_productDate = parseUpdatePageDate(m_facts.ProductDateStr);
        m_downloadFileName = plainFileNameFromUrl(m_facts.DownloadURL);
        ok = true;
    }
    if (ok && !m_facts.RedirectURL.isEmpty()) {
        if (redirectsSoFar >= kMaxPageRedirects) {
            m_lastError = tr("Too many redirects");
            m_facts = UpdatePageFacts();
            m_downloadFileName.clear();
            m_active = false;
            return false;
        }
        ok = fetchPageStep(redirectsSoFar + 1);
    }
    m_active = ok;
    return ok;
}

bool TWebFileInfo::isNewer() const {
    return isNewerVersion(m_facts.ProductVersion, m_currentVersion, m_versionFormat);
}

// --- The dialogue ----------------------------------------------------------------------------

bool TWebFileInfo::CheckForUpdate() {
    if (!fetchPage()) {
        if (m_ending || m_waitCancelled) return false;
        box(Icon::Warning, tr("Connection Error"),
            unknownOr(tr("Could not retrieve version information from the Internet.")));
        return false;
    }
    if (!isNewer()) {
        box(Icon::Information, tr("No Update Found"), tr("There is no update available."));
        return false;
    }
    if (m_options & wfioDisplayReadMe) readMeOffer(true);
    if (m_ending) return false;
    const QString available = tr("Current version is %1.\rVersion %2 is available.\r")
                                  .arg(boxText(m_currentVersion, 100), boxText(m_facts.ProductVersion, 100));
    if (box(Icon::Question, tr("Update Available"), available + tr("Download the update?"), Buttons::YesNo) !=
        Answer::Yes)
        return false;
    return handOver();
}

bool TWebFileInfo::handOver() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const FileDialogs::SaveChoice choice = m_seams.fileDialogs.getSaveFileChoice(
        tr("Save Update As"), proposedUpdatePath(folder, m_downloadFileName),
        updateSaveFilters());
    if (choice.path.isEmpty()) return false;
    const QString path = withFilterExtension(choice.path, choice.filterIndex);
    // The dialog asked about the name as typed; the file now named may exist as well.
    if (path != choice.path && QFileInfo::exists(path) &&
        box(Icon::Question, tr("Confirm Save As"),
            tr("%1 already exists.\rDo you want to replace it?").arg(boxText(path, 300)),
            Buttons::YesNo) != Answer::Yes)
        return false;
    if (!downloadUpdate(path)) {
        if (m_ending) return false;
        box(Icon::Warning, tr("Download Error"), unknownOr(tr("Error occurred while downloading update.")));
        return false;
    }
    if (!(m_options & wfioRunUpdate)) return true;
    const bool exits = bool(m_options & wfioExitDuringUpdate);
    QString question = tr("Do you want to install the update now?");
    if (exits) question += tr("\rThis will close %1.").arg(QLatin1String(kApplicationTitle));
    if (box(Icon::Question, tr("Install Update"), question, Buttons::YesNo) != Answer::Yes) return true;
    if (!verified(m_facts.DownloadURL, m_downloadTarget, tr("so it was not started"))) return true;
    if (!startUpdateFile(m_downloadTarget, m_facts.RunParams, m_seams.processRunner, m_seams.urlOpener)) {
        box(Icon::Warning, QStringLiteral("Error"), tr("Can not start program."));
        return true;
    }
    if (exits && m_exitProgram) m_exitProgram();
    return true;
}

bool TWebFileInfo::downloadUpdate(const QString &targetPath) {
    if (!m_active && !fetchPage()) return false;
    m_downloadTarget = targetPath;
    if (targetPath.endsWith(QLatin1Char('/'))) m_downloadTarget += m_downloadFileName;
    return downloadToFile(m_facts.DownloadURL, m_downloadTarget, tr("Downloading Update"), updateFileLimit());
}

bool TWebFileInfo::downloadToFile(const QString &url, const QString &targetPath, const QString &text,
                                  qint64 maxBytes) {
    m_lastError.clear();
    // An address that would be refused makes no file: an empty one would be left behind.
    if (!HttpRequest::isRequestable(QUrl(url))) {
        m_lastError = QString::fromLatin1(HttpRequest::kRefusedPhrase);
        return false;
    }
    QFile file(targetPath);
    // Unbuffered, so that a full disk shows at the write that meets it.
    if (QFileInfo(targetPath).fileName().isEmpty() ||
        !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        m_lastError = tr("The file %1 could not be created").arg(targetPath);
        return false;
    }
    m_cancelled = false;
    m_progress = DownloadProgress();
    m_downloading = true;
    startRequest(url, &file, maxBytes < 0 ? m_maxDownloadBytes : maxBytes, kDownloadDeadlineMs);
    m_seams.windows.execProgress(text, [this] { btnCancelClick(); });
    m_downloading = false;
    file.close();  // a failed or cancelled download leaves what it wrote
    if (m_ending) return false;
    showExceptionBox();
    if (m_http.statusCode() > 200) {
        m_lastError = m_http.statusWords();
        return false;
    }
    // A request that failed without a status (no connection, a cut-off body) is no download either.
    return m_lastError.isEmpty();
}

void TWebFileInfo::btnCancelClick() {
    m_cancelled = true;
    m_http.abort();
}

bool TWebFileInfo::verified(const QString &url, const QString &path, const QString &notDoneWords) {
    UpdateSignature::Result result = UpdateSignature::Result::NoKey;
    if (m_signature.hasKey()) {
        QByteArray signature;
        const QString keptError = m_lastError;
        if (fetchToMemory(url + QStringLiteral(".sig"), tr("Verifying Download..."),
                          UpdateSignature::kMaxSignatureFileBytes, &signature))
            result = m_signature.verifyFile(path, signature);
        else
            result = UpdateSignature::Result::Missing;
        m_lastError = keptError;
    }
    if (m_ending) return false;
    if (result == UpdateSignature::Result::Valid) return true;
    box(Icon::Warning, tr("Download Not Verified"),
        tr("The downloaded file could not be verified, %1.\r%2\rIt was kept at %3.")
            .arg(notDoneWords, UpdateSignature::reason(result),
                 boxText(QDir::toNativeSeparators(path), 300)));
    return false;
}

bool TWebFileInfo::readMeOffer(bool ask) {
    if (!m_active && !fetchPage()) return false;
    if (m_facts.ProductReadMe.isEmpty() && m_facts.ProductReadMeExt.isEmpty()) return false;
    if (ask) {
        const QString text = tr("Current version is %1.\rVersion %2 is available.\r")
                                 .arg(boxText(m_currentVersion, 100), boxText(m_facts.ProductVersion, 100)) +
                             tr("Would you like to view the ReadMe file?");
        if (box(Icon::Question, tr("Update Available"), text, Buttons::YesNo) != Answer::Yes) return false;
    }
    if (!m_facts.ProductReadMeExt.isEmpty()) {
        // A folder of its own: a fixed name in the shared temporary folder could be taken over by
        // another user's file or link before it is written.
        const QString name = plainFileNameFromUrl(m_facts.ProductReadMeExt);
        QTemporaryDir folder(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                 .filePath(QStringLiteral("pelnoria-readme-XXXXXX")));
        folder.setAutoRemove(false);
        const QString target = folder.isValid() && !name.isEmpty() ? folder.filePath(name) : QString();
        bool downloaded = false;
        if (target.isEmpty())
            m_lastError = tr("The read-me's address names no file");
        else
            downloaded = downloadToFile(m_facts.ProductReadMeExt, target, tr("Downloading ReadMe"));
        // Nothing of a read-me that did not arrive stays in the temporary folder.
        if (!downloaded && folder.isValid()) folder.remove();
        if (m_ending) return false;
        if (!downloaded) {
            box(Icon::Warning, QStringLiteral("Error"), tr("Can not start program."));
        } else if (verified(m_facts.ProductReadMeExt, target, tr("so it was not opened"))) {
            if (m_seams.urlOpener.open(QUrl::fromLocalFile(target))) return true;
            box(Icon::Warning, QStringLiteral("Error"), tr("Can not start program."));
        }
        if (m_ending) return false;
    }
    if (m_facts.ProductReadMe.isEmpty()) return true;
    QByteArray text;
    if (fetchToMemory(m_facts.ProductReadMe, tr("Retrieving ReadMe..."), kMaxReadMeBytes, &text) && !m_ending)
        m_seams.windows.execReadMe(readMeDisplayText(text));
    return true;
}

}  // namespace pelnoria
