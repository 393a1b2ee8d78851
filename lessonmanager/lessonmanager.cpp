#include "lessonmanager/lessonmanager.h"

bool DetailsAreShown = false;

void LessonManager_ResetRecords()
{
    DetailsAreShown = false;
}
