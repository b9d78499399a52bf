// SPDX-License-Identifier: GPL-3.0-or-later
// Update pages as a release server writes them, in both encodings, with the tricks a hostile one
// might try: quotes left open, a download name with folders, control characters in the read-me.
#include "Seeds.h"

PELNORIA_FUZZ_SEEDS(update_page) {
    seeds.add(QStringLiteral("page"),
              "<HTML><HEAD>\r\n"
              "<META HTTP-EQUIV=\"ProductName\" CONTENT=\"Pelnoria\">\r\n"
              "<META HTTP-EQUIV=\"ProductVersion\" CONTENT=\"2000.402\">\r\n"
              "<META HTTP-EQUIV=\"ProductDateStr\" CONTENT=\"Apr 01, 2000\">\r\n"
              "<META HTTP-EQUIV=\"ProductAuthor\" CONTENT=\"Quorvane\">\r\n"
              "<META HTTP-EQUIV=\"ProductAuthorEMail\" CONTENT=\"support@quorvane.example\">\r\n"
              "<META HTTP-EQUIV=\"ProductReadMe\" CONTENT=\"https://www.quorvane.example/readme.txt\">\r\n"
              "<META HTTP-EQUIV=\"DownloadURL\" CONTENT=\"https://www.quorvane.example/pelnoria_2000.402.deb\">\r\n"
              "<META HTTP-EQUIV=\"RunParams\" CONTENT=\"/silent\">\r\n"
              "</HEAD><BODY>New version</BODY></HTML>\r\n");
    seeds.add(QStringLiteral("latin1"),
              "<meta http-equiv=\"ProductAuthor\" content=\"J\xf6rg M\xfcller\">\n"
              "<meta http-equiv=\"ProductVersion\" content='2000.401.1'>\n");
    seeds.add(QStringLiteral("hostile"),
              "<META HTTP-EQUIV=\"DownloadURL\" CONTENT=\"http://x/../..\\\\.bashrc\">\n"
              "<META HTTP-EQUIV=\"ProductName\" CONTENT=\"open quote\n"
              "<META HTTP-EQUIV=\"RedirectURL\" CONTENT=\"http://x/a\xe2\x80\xae" "exe.txt\">\n"
              "line with \x1b[31m escape and \x07 bell\r\n");
}
