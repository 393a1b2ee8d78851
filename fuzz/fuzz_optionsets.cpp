// The option-set files of both kinds on any bytes. Rules: a refused file comes with error
// details; an accepted one gives settings whose written line reads back as the same
// settings.

#include "fuzzsupport.h"
#include "optionsets/optionsetfile.h"

namespace {

template <typename Options>
void checkKind(OptionSetKind kind, const uint8_t *data, size_t size,
               bool (*read)(const QString &, Options *, QString *), QByteArray (*lineOf)(const Options &),
               bool (*parse)(const QString &, Options *, QString *))
{
    const QString path = FuzzEnv::put(OptionSet_Path(kind, QStringLiteral("f")), data, size);
    Options options;
    QString details;
    if (!read(path, &options, &details)) {
        FUZZ_CHECK(!details.isEmpty());
        return;
    }
    const QByteArray line = lineOf(options);
    Options back;
    FUZZ_CHECK(parse(QString::fromLatin1(line.chopped(2)), &back, &details));
    FUZZ_CHECK(lineOf(back) == line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzEnv env;
    checkKind(OptionSetKind::Test, data, size, OptionSet_ReadTest, OptionSet_TestLine, OptionSet_ParseTest);
    checkKind(OptionSetKind::Learn, data, size, OptionSet_ReadLearn, OptionSet_LearnLine, OptionSet_ParseLearn);
    return 0;
}
