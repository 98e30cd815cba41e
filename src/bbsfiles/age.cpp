// age.cpp - which age the screen shows. WWIV 4.2x keeps the age in the
// user record, and the door shows that byte there. 4.30 to 5.4 write the
// byte on chain.txt's line 5; from 5.5 nothing writes it and line 5 is the
// age WWIV reckons from the birthday, so a board upgraded from 5.4 or
// earlier keeps a stale byte that only line 5 or the birthday corrects.
#include "bbsfiles.h"
#include "platform.h"

age_source caller_age_source(void)
{
    if (readers.config == CONFIG_DAT && readers.config_size == (int32_t)sizeof(configrec))
        return AGE_RECORD;  // WWIV 4.30 and later write 6228 bytes
    if (chainage >= 0)
        return AGE_CHAIN;
    return birthday_age() != 0 ? AGE_BIRTHDAY : AGE_BYTE;
}

uint8_t caller_age(void)
{
    age_source from = caller_age_source();
    if (from == AGE_CHAIN)
        return (uint8_t)chainage;
    return from == AGE_BIRTHDAY ? birthday_age() : thisuser.age;
}

uint8_t birthday_age(void)
{
    if (thisuser.month == 0 || thisuser.day == 0)
        return 0;
    pl_date today;
    pl_today(&today);
    int16_t age = (int16_t)(today.year - 1900 - thisuser.year);
    if (today.month < thisuser.month || (today.month == thisuser.month && today.day < thisuser.day))
        age--;
    return age > 0 && age <= 255 ? (uint8_t)age : 0;
}
