/*
 * Makes the link list available to data under the field name "privacyPolicyLinks".
 */
#include "engine/services/ConsentSettings.h"

#include "engine/data/Reflect.h"

namespace engine {

void ConsentSettings::RegisterType() {
    Reflect<ConsentSettings>("ConsentSettings").Field("privacyPolicyLinks", &ConsentSettings::privacyPolicyLinks);
}

}  // namespace engine
