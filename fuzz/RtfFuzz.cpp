// The rich-text reader on arbitrary bytes. Beyond not crashing, hanging or leaking:
// whatever it made of the input, our writer's output of it must read back to the
// same rich text, so the reader and the writer agree on every document the reader
// can produce.
#include "platform/Rtf.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

namespace {

QCoreApplication* App = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    App = new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    Rtf::Read(input, doc);
    const QByteArray written = Rtf::Write(doc);

    QTextDocument again;
    QString error;
    if (!Rtf::Read(written, again, &error)) {
        std::fprintf(stderr, "own output rejected: %s\n", qPrintable(error));
        std::abort();
    }
    if (Rtf::Write(again) != written) {
        std::fprintf(stderr, "round trip changed the document:\n%s\n---\n%s\n", written.constData(),
                     Rtf::Write(again).constData());
        std::abort();
    }
    return 0;
}
