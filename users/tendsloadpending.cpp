// Stand-in for the progress log's loader until the lesson-files work provides it; the
// login calls it after the account's folders exist. Delete this file when
// lessonfiles/tendencies.cpp defines Tends_Load.

#include "lessonfiles/tendencies.h"

void Tends_Load()
{
    AppState.tendencies = TendencyLog(1);
}
