#!/usr/bin/env python3
"""Writes content/DataBases/Levels.json and the level scenes content/Rooms/<level>Clues.json from the
puzzles below.

Word letters and decoys are made as `otagh-author MakeExtraLetter` makes them: the word's distinct
letters in order of first appearance, then letters drawn uniformly from the alphabet, skipping those
already offered, until the keyboard has 12. The draws use a fixed seed, so a rerun writes the same
file. The first four levels of the first room are the tutorial and keep their hand-picked decoys.

Every regular level has a clue scene: a riddle note, a picture or a sound button (with a note when the
sound alone is not enough), added to its room at the places that room's art leaves free.

    python3 tools/content/make_levels.py [--seed N] [--out FILE] [--scenes DIR]
"""
import argparse
import json
import pathlib
import random
import re
import sys

KEYBOARD_LETTERS = 12
# Leaves room for at least three decoys on a 12-key keyboard.
MAX_WORD_LETTERS = 9
# A hint box breaks each line of a hint into lines of under 20 characters and has room for four; the
# book overlay breaks a riddle into lines of under 15 characters and has room for seven.
HINT_LINE_LENGTH = 20
MAX_HINT_LINES = 4
BOOK_LINE_LENGTH = 15
MAX_BOOK_LINES = 7

ALPHABET = list("ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی")
# Letters a Persian keyboard offers besides the alphabet; آ starts many common words.
WORD_CHARACTERS = set(ALPHABET) | {"آ", " "}

# Each level: word, first hint (free), second hint (bought, the stronger one) and, for the tutorial
# only, its hand-picked decoys. Decoys there avoid letters that look like the word's own.
LIVING_ROOM = [
    ("فرش", "همیشه زیر پای شماست،\nولی هیچ‌وقت گله نمی‌کند.",
     "گره‌گره بافته می‌شود\nو نوع ایرانی‌اش در دنیا معروف است.", "ابتدکلموه"),
    ("مبل", "نرم است و چهار پا دارد،\nولی هیچ‌وقت راه نمی‌رود.",
     "مهمان که می‌آید رویش می‌نشیند؛\nبه نوع نرمش می‌گویند «راحتی».", "اجدرسشعوه"),
    ("پرده", "صبح کنارش می‌زنی\nتا آفتاب بیاید تو.",
     "جلوی پنجره آویزان است\nو آخر نمایش هم می‌افتد!", "اجسعکلمو"),
    ("کلید", "دندانه دارد\nولی هیچ‌وقت چیزی نمی‌جود.",
     "بدون آن، این در باز نمی‌شود.\nدنبالش بگرد!", "احرسعفمو"),
    ("چراغ", "شب که می‌شود بیدار می‌شود\nو روز که می‌شود می‌خوابد.",
     "خاموش و روشن می‌شود؛\nنوع جادویی‌اش در قصه‌ها غول دارد!"),
    ("آینه", "هر کاری بکنی، تکرارش می‌کند\nولی صدایش درنمی‌آید.",
     "چپ را راست نشان می‌دهد؛\nسر سفره‌ی عقد هم جا دارد."),
    ("پنجره", "چشم خانه است؛\nاز آن بیرون را تماشا می‌کنی.",
     "شیشه دارد و پرده جلویش است؛\nدر کامپیوتر هم باز و بسته می‌شود."),
    ("پشتی", "در خانه‌های قدیمی\nکنار دیوار ردیف شده‌اند.",
     "روی زمین به آن تکیه می‌دهی؛\nپشتت را گرم نگه می‌دارد!"),
    ("بخاری", "زمستان عزیز همه است\nو تابستان کسی سراغش را نمی‌گیرد.",
     "گاز می‌سوزاند و اتاق را گرم می‌کند؛\nلوله‌اش از سقف بیرون می‌رود."),
    ("گلدان", "شاخه‌های بریده را\nچند روز زنده نگه می‌دارد.",
     "خانه‌ی گل‌هاست،\nولی خودش هیچ‌وقت گل نمی‌دهد."),
    ("تلویزیون", "همه رو به او می‌نشینند\nو او بی‌وقفه حرف می‌زند.",
     "کنترلش دست هر کس باشد،\nرئیس خانه است!"),
    ("قفل", "کلید فقط با او حرف می‌زند.",
     "همین حالا این در را بسته نگه داشته؛\nبازش کنی، آزادی!"),
    ("زنگ در", "تا صدایش بلند شود،\nیکی باید برود ببیند کیست.",
     "دکمه‌ای کنار ورودی خانه؛\nفشارش بدهی، می‌گوید: دینگ‌دانگ!"),
    ("عروسک", "چشم دارد ولی نمی‌بیند،\nلباس دارد ولی سردش نمی‌شود.",
     "دختر کوچولو بغلش می‌کند\nو برایش اسم می‌گذارد."),
    ("قاب عکس", "یک لحظه از زندگی را\nبه دیوار میخ کرده‌اند.",
     "دور یک تصویر یادگاری را گرفته\nو روی میز یا دیوار می‌نشیند."),
    ("لوستر", "از سقف آویزان است\nو مثل جواهر برق می‌زند.",
     "چراغی با شاخه‌های بلور\nوسط سقف اتاق پذیرایی."),
    ("خانواده", "کوچک‌ترین جامعه‌ی دنیا،\nزیر یک سقف.",
     "پدر و مادر و بچه‌ها\nوقتی دور یک سفره جمع می‌شوند."),
    ("شمعدان", "خودش نمی‌سوزد،\nولی همیشه میزبان یک سوختنی است.",
     "جفتش کنار آینه\nسر سفره‌ی عقد می‌نشیند."),
    ("گهواره", "تختی که خودش لالایی می‌خواند:\nتاب می‌خورد و تاب می‌خورد.",
     "نوزاد در آن آرام می‌خوابد؛\n«ز ... تا گور دانش بجوی»"),
    ("کتابخانه", "قفسه‌هایش پر از حرف است\nولی خودش همیشه ساکت است.",
     "جای دیوان حافظ و شاهنامه؛\nدر شهر هم می‌شود عضوش شد."),
    ("مادربزرگ", "قصه‌هایش همیشه با\n«یکی بود یکی نبود» شروع می‌شود.",
     "چادر گل‌گلی سرش است\nو نوه‌هایش را\nاز جانش بیشتر دوست دارد."),
    ("دستگیره", "پایینش بکشی، راه باز می‌شود؛\nالبته اگر قفل نباشد!",
     "هر روز با تو دست می‌دهد\nولی هیچ‌وقت سلام نمی‌کند."),
    ("جارو برقی", "هر چه خاک ببیند قورت می‌دهد\nو باز هم گرسنه است.",
     "صدایش که بلند شود،\nیعنی خانه‌تکانی است؛\nدمش یک سیم است."),
    ("ساعت دیواری", "همیشه راه می‌رود\nولی هیچ‌وقت از جایش تکان نمی‌خورد.",
     "تیک‌تاک‌کنان از میخ آویزان است\nو دوازده عدد دورش نوشته‌اند."),
]

KITCHEN = [
    ("نان", "سر هر سفره‌ای پیدایش می‌شود\nو بدون او غذا کامل نیست.",
     "سنگک، بربری، لواش، تافتون؛\nهمه از یک خانواده‌اند."),
    ("قاشق", "غذا را تا دم دهانت می‌آورد\nولی خودش هیچ‌وقت نمی‌خورد.",
     "کنار چنگال می‌نشیند؛\nسوپ را بدون او نمی‌شود خورد."),
    ("کتری", "آب را که جوش بیاورد،\nسوت می‌زند.",
     "قوری روی سرش می‌نشیند\nتا چای دم بکشد."),
    ("چاقو", "زبانش تیز است\nولی هیچ‌وقت حرف نمی‌زند.",
     "با او پیاز را خرد می‌کنی؛\nحواست باشد دستت را نبرد!"),
    ("بشقاب", "گرد است و صاف؛\nهر وعده پر می‌شود و خالی.",
     "غذا را رویش می‌کشند؛\nنوع پرنده‌اش در آسمان پیدا می‌شود!"),
    ("چنگال", "چهار دندان تیز دارد\nولی هیچ‌وقت گاز نمی‌گیرد.",
     "همراه همیشگی قاشق سر سفره؛\nعقاب هم از آن دارد!"),
    ("قوری", "شکمش گنده است\nو دماغش دراز؛\nچای از دماغش می‌ریزد!",
     "روی کتری می‌نشیند\nو چای را در آن دم می‌کنند."),
    ("یخچال", "دلش همیشه سرد است\nولی همه دوستش دارند.",
     "تمام شب وزوز می‌کند\nو غذاها را تازه نگه می‌دارد."),
    ("استکان", "کمر باریکی دارد و\nداغ‌ترین نوشیدنی را بغل می‌کند.",
     "با نعلبکی می‌آید\nو چای قندپهلو را در آن می‌نوشند."),
    ("قابلمه", "درش را که برداری، بوی غذا\nهمه‌ی خانه را برمی‌دارد.",
     "روی اجاق می‌نشیند\nو غذا در دلش قل‌قل می‌کند."),
    ("سماور", "در قهوه‌خانه‌های قدیمی\nهمیشه در حال جوشیدن است.",
     "کتری بزرگی با شیر آب؛\nقوری روی سرش می‌نشیند."),
    ("برنج", "در شالیزار سبز می‌شود؛\nفلزی زرد هم به همین نام داریم.",
     "دم می‌کشد و ته‌دیگ می‌دهد؛\nکنار کباب سر سفره می‌نشیند."),
    ("نمکدان", "سوراخ‌سوراخ است\nو غذا بدون او بی‌مزه می‌ماند.",
     "«نمک خورد و ... شکست»\nکار آدم ناسپاس است."),
    ("آبکش", "هر چه مایع به او بدهی، پس می‌دهد؛\nفقط دانه‌ها را نگه می‌دارد.",
     "به کفگیر می‌گوید:\n«تو سه تا سوراخ داری!»"),
    ("کفگیر", "برنج را از دیگ\nتا دیس همراهی می‌کند.",
     "وقتی پول تمام شود، می‌گویند\nاین وسیله به ته دیگ خورده!"),
    ("دارچین", "پوست درخت است،\nولی خوشمزه و خوشبو.",
     "روی شیربرنج و شله‌زرد می‌پاشند؛\nبا سیب هم رفیق است."),
    ("زعفران", "گران‌تر از طلاست؛\nقرمز است ولی غذا را زرد می‌کند.",
     "طلای سرخ خراسان؛\nچند رشته‌اش برنج را طلایی می‌کند."),
    ("اجاق گاز", "چهار شعله‌ی آبی دارد\nو همه‌ی غذاها از سرش می‌گذرند.",
     "قابلمه رویش می‌نشیند؛\nزیرش هم فر دارد."),
    ("رب گوجه", "قرمز و غلیظ است؛\nبدون او قیمه رنگ ندارد.",
     "قوطی‌اش در هر آشپزخانه‌ای هست؛\nسس کچاپ پسرعموی اوست!"),
    ("ماکارونی", "رشته‌رشته است ولی آش نیست؛\nته‌دیگش را همه دوست دارند.",
     "غذای محبوب بچه‌ها با سس قرمز؛\nایتالیایی‌ها پاستا صدایش می‌کنند."),
    ("زردچوبه", "پودری طلایی‌رنگ\nکه پیاز داغ بدون آن کامل نیست.",
     "ادویه‌ای که از ریشه می‌آید؛\nاسمش یک رنگ است و یک تکه چوب!"),
    ("آبگوشت", "اول ترید می‌کنند،\nبعد بقیه‌اش را می‌کوبند.",
     "در دیزی سنگی می‌پزد؛\nنخود و لوبیا و دنبه دارد."),
    ("ظرفشویی", "بعد از هر مهمانی\nکوهی از کار روی دستش می‌ماند.",
     "شیر آب دارد و اسفنج و کف؛\nبشقاب‌های چرب را براق می‌کند."),
    ("قرمه سبزی", "پادشاه خورش‌ها؛\nجمعه‌ها بویش\nهمه‌جا را برمی‌دارد.",
     "لوبیا قرمز و لیمو عمانی\nو تره و جعفری سرخ‌شده."),
]

BEDROOM = [
    ("بالش", "هر شب سرت را رویش می‌گذاری\nو رازهای خوابت را می‌داند.",
     "پر از پر است؛ دعوای بچه‌ها با آن\nهیچ‌وقت کسی را زخمی نمی‌کند!"),
    ("پتو", "زمستان همه دعوا می‌کنند\nکه سهم بیشترش مال کیست.",
     "نرم و گرم است؛ شب‌های سرد\nتا زیر چانه بالا می‌کشی‌اش."),
    ("تخت", "شب‌ها مهمانش هستی\nو صبح‌ها دلت نمی‌آید ترکش کنی.",
     "تشک رویش می‌گذارند؛\nجمشید هم یکی داشت!"),
    ("لحاف", "پر از پنبه است\nو کرسی بدون آن کامل نیست.",
     "«دعوا سر ... ملا بود!»\nپنبه‌دوز آن را می‌دوزد."),
    ("کمد", "شب‌ها لباس‌هایت\nدر دلش می‌خوابند.",
     "چوب‌لباسی‌ها در آن ردیف‌اند؛\nدر قایم‌باشک بهترین مخفیگاه است!"),
    ("خروپف", "صدایی که صاحبش هیچ‌وقت\nباور نمی‌کند مال خودش است!",
     "بابا که خوابش ببرد شروع می‌شود\nو همه‌ی خانه را بیدار می‌کند."),
    ("رویا", "شب‌ها بی‌بلیت سفر می‌کنی\nو صبح یادت نمی‌آید کجا بودی.",
     "خوابی شیرین؛ آرزویی\nکه دلت می‌خواهد واقعی شود."),
    ("کابوس", "خوابی که از وسطش\nبا جیغ بیدار می‌شوی.",
     "ضد رویای شیرین؛ می‌گویند\nبعد از شام سنگین سراغت می‌آید!"),
    ("لالایی", "مادرها آهسته می‌خوانندش\nتا چشم‌های کوچک بسته شود.",
     "آوازی آرام کنار گهواره؛\nشنونده وسطش خوابش می‌برد."),
    ("خمیازه", "بی‌اجازه می‌آید\nو دهانت را تا ته باز می‌کند.",
     "واگیر دارد: یکی بکشد،\nهمه‌ی جمع پشت سرش می‌کشند!"),
    ("چراغ خواب", "نور کمی دارد\nتا بچه‌ها از تاریکی نترسند.",
     "کنار تخت تمام شب بیدار می‌ماند\nتا تو راحت بخوابی."),
    ("پیژامه", "لباس رسمی مهمانی خواب!",
     "شلوار راه‌راه و گشادی\nکه فقط در خانه می‌پوشی."),
    ("دمپایی", "همیشه جفت‌جفت\nزیر تخت منتظرت است.",
     "سلاح مخفی مادرها\nوقتی بچه‌ها شیطنت می‌کنند!"),
    ("ملافه", "روی تشک پهن می‌شود\nو هر هفته به لباسشویی می‌رود.",
     "پارچه‌ی نازک و سفیدی\nکه روح‌های کارتونی زیرش قایم‌اند!"),
    ("تشک", "زیر ملافه پنهان است\nو تمام شب وزنت را تحمل می‌کند.",
     "نرمی تخت از اوست؛\nنوع فنری‌اش جیرجیر می‌کند."),
    ("جالباسی", "دست‌های زیادی دارد\nولی فقط کت و کلاه می‌گیرد.",
     "پشت در اتاق ایستاده\nو مانتو و روسری را نگه می‌دارد."),
    ("آباژور", "کلاه پارچه‌ای سرش گذاشته\nو کنار تخت نور می‌پاشد.",
     "چراغ پایه‌دار فرانسوی‌تبار\nبا نوری نرم و زرد."),
    ("جوراب", "همیشه جفت به خانه می‌آید،\nولی یکی‌اش در لباسشویی گم می‌شود!",
     "اول آن را می‌پوشی، بعد کفش را؛\nبابانوئل هم آویزانش می‌کند."),
    ("چمدان", "هر سفر، شکمش را\nپر از لباس می‌کنی.",
     "چرخ دارد و دسته؛ بالای کمد\nمنتظر سفر بعدی است."),
    ("گوشواره", "دوتایی از گوش آویزان‌اند\nو با هر قدم تاب می‌خورند.",
     "مادربزرگ طلایی‌اش را\nیادگاری به عروس داد."),
    ("شانه", "دندان‌های زیادی دارد\nولی هیچ‌وقت مسواک نمی‌زند.",
     "موهای ژولیده را صاف می‌کند؛\nبه کتف هم همین را می‌گویند."),
    ("عطر", "دیده نمی‌شود،\nولی زودتر از تو به مهمانی می‌رسد.",
     "شیشه‌ای کوچک روی میز آرایش؛\nدو پیس می‌زنی و خوشبو می‌شوی."),
    ("پشه بند", "توری دور تخت که مهمان\nناخوانده‌ی وزوزو را راه نمی‌دهد.",
     "شب‌های گرم پشت‌بام،\nبالای رختخواب آویزانش می‌کردند."),
    ("شب بخیر", "آخرین حرف هر روز،\nپیش از بستن چشم‌ها.",
     "مادر می‌بوسدت،\nچراغ را خاموش می‌کند\nو همین را می‌گوید."),
]

CHILDREN_ROOM = [
    ("توپ", "هر چه محکم‌تر بزنی‌اش،\nبلندتر می‌پرد.",
     "گرد است و در زمین فوتبال\nهمه دنبالش می‌دوند."),
    ("بادبادک", "با نخ به آسمان می‌رود\nو دمش را در نسیم تکان می‌دهد.",
     "بچه‌ها روزهای بادی\nروی پشت‌بام هوایش می‌کنند."),
    ("فرفره", "دور خودش می‌چرخد و می‌چرخد\nولی سرش گیج نمی‌رود.",
     "بچه‌ها رو به نسیم می‌گیرندش؛\nبه آدم بی‌قرار هم همین را می‌گویند."),
    ("قلک", "شکمش پر از سکه است\nولی هیچ‌وقت سیر نمی‌شود.",
     "سفالی است و یک شکاف باریک دارد؛\nبرای خالی کردنش باید بشکنی‌اش!"),
    ("مداد رنگی", "آسمان را آبی می‌کند\nو خورشید را زرد؛ کارش نقاشی است.",
     "جعبه‌ی دوازده‌تایی‌اش\nدر کیف هر بچه‌ی مدرسه‌ای هست."),
    ("پاک کن", "اشتباه‌هایت را می‌خورد\nو هر بار کوچک‌تر می‌شود.",
     "یار همیشگی مداد؛\nبعضی‌هایش بوی توت‌فرنگی می‌دهند."),
    ("جامدادی", "خانه‌ی مدادها و خودکارها\nتوی کیف مدرسه.",
     "زیپ دارد و پر از\nتراش و پاک‌کن و خط‌کش است."),
    ("کوله پشتی", "کتاب‌ها را به دوش می‌کشد\nتا مدرسه و برگشت.",
     "دو بند دارد و روی کمر\nهر دانش‌آموز سوار است."),
    ("دفتر مشق", "هر شب باید پر شود،\nوگرنه فردا معلم اخم می‌کند.",
     "«تکلیف‌هایت را نوشتی؟»\nسؤال هر شب مادرها."),
    ("خرس عروسکی", "پشمالو و قهوه‌ای است\nولی هیچ‌وقت به خواب زمستانی نمی‌رود.",
     "بچه‌ها شب‌ها بغلش می‌کنند؛\nبرادر واقعی‌اش در جنگل عسل می‌خورد."),
    ("سرسره", "از پله‌هایش بالا می‌روی\nتا چند ثانیه‌ای پایین بیایی.",
     "در پارک، بچه‌ها\nجیغ‌کشان رویش سر می‌خورند."),
    ("الاکلنگ", "یکی بالا می‌رود، آن یکی پایین؛\nبعد برعکس!",
     "دو بچه‌ی هم‌وزن\nروی دو سرش می‌نشینند."),
    ("قایم باشک", "یکی چشم می‌گذارد و می‌شمرد،\nبقیه گم‌وگور می‌شوند.",
     "«سک‌سک!» یعنی پیدایت کردم؛\nبازی پنهان شدن."),
    ("گرگم به هوا", "یکی دنبال همه می‌دود\nو بقیه جیغ‌کشان فرار می‌کنند.",
     "«گله می‌برم!» می‌گوید؛\nروی جای بلند بروی،\nنجات پیدا کرده‌ای."),
    ("لی لی", "روی یک پا می‌پری\nو مراقبی پایت روی خط نرود.",
     "بازی کوچه با خانه‌های گچی؛\nسنگی می‌اندازی و دنبالش می‌پری."),
    ("هفت سنگ", "سنگ‌ها را روی هم می‌چینند\nو با توپ خرابشان می‌کنند.",
     "بازی قدیمی کوچه؛\nعددش با هفت‌سین یکی است!"),
    ("قصه", "همیشه با «یکی بود، یکی نبود»\nشروع می‌شود.",
     "شب‌ها پیش از خواب تعریفش می‌کنند؛\nکلاغش به خانه‌اش نمی‌رسد!"),
    ("کارتون", "قهرمان‌هایش نقاشی‌اند\nولی حرف می‌زنند و می‌دوند.",
     "صبح جمعه بچه‌ها جلوی تلویزیون\nمنتظرش می‌نشینند."),
    ("جغجغه", "اولین اسباب‌بازی هر نوزاد؛\nتکانش بدهی، سروصدا می‌کند.",
     "دانه‌های ریز در دلش\nچق‌چق می‌کنند."),
    ("پستانک", "تا در دهان نوزاد است،\nخانه آرام است.",
     "اگر گم شود، همه‌ی خانه\nزیر مبل‌ها دنبالش می‌گردند!"),
    ("تاب", "جلو می‌روی و عقب می‌آیی،\nولی از جایت تکان نخورده‌ای.",
     "دو طناب از شاخه‌ی درخت؛\nهر چه هلت بدهند،\nبالاتر می‌روی."),
    ("اسباب بازی", "کف اتاق بچه‌ها پر از آن است\nو مادر مدام جمعشان می‌کند.",
     "عروسک و ماشین و توپ و لگو،\nهمه زیر این اسم جا می‌شوند."),
    ("مدرسه", "زنگش که بخورد، همه\nبا جیغ و خنده بیرون می‌دوند.",
     "کلاس و معلم و تخته‌سیاه؛\nمهر که بیاید، درهایش باز می‌شود."),
    ("جشن تولد", "سالی یک بار شمع‌ها را\nفوت می‌کنی و آرزو می‌کنی.",
     "کیک و کادو و بادکنک؛\nهمه دست می‌زنند\nو برایت می‌خوانند."),
]

# One a day over the Nowruz holidays.
NOWRUZ = [
    ("سبزه", "چند روز پیش از عید\nگندم و عدس را خیس می‌کنند.",
     "روز سیزده گره‌اش می‌زنند\nو به آب روان می‌سپارند."),
    ("سکه", "گرد است و در جیب جا می‌شود؛\nدر هفت‌سین نشان ثروت است.",
     "یک رویش شیر است\nو یک رویش خط!"),
    ("سمنو", "شیرین‌ترین سین سفره،\nولی یک دانه شکر هم ندارد!",
     "از جوانه‌ی گندم می‌پزندش\nو تا صبح کنار دیگش هم می‌زنند."),
    ("عیدی", "بچه‌ها منتظرش هستند\nو بزرگ‌ترها لای قرآن می‌گذارندش.",
     "اسکناس نو از دست پدربزرگ،\nبعد از تحویل سال."),
    ("سنجد", "میوه‌ای خشک و آردی با پوست قرمز\nکه سر سفره‌ی هفت‌سین می‌نشیند.",
     "نشان عشق در هفت‌سین؛\nهسته‌اش از گوشتش بزرگ‌تر است!"),
    ("ماهی قرمز", "در تنگ بلور شنا می‌کند\nو سال نو را تماشا می‌کند.",
     "نارنجی است ولی اسمش رنگ دیگری دارد؛\nکنار سبزه سر سفره‌ی هفت‌سین."),
    ("حاجی فیروز", "صورتش سیاه است و لباسش سرخ؛\nسالی یک بار به کوچه‌ها می‌آید.",
     "دایره‌زنگی می‌زند و می‌خواند:\n«ارباب خودم سلام علیکم!»"),
]

# The clue scene of each level, in the room's level order: note(riddle), picture(sprite under
# Sprites/Clues) or sound(clip, riddle). A riddle leads to the word without naming it.
def note(text):
    return ("note", text)


def picture(sprite):
    return ("picture", sprite)


def sound(clip, text=None):
    return ("sound", clip, text)


LIVING_ROOM_CLUES = [
    note("گل دارم ولی آب نمی‌خواهم. زیر پای تو پهن شده‌ام. من چه هستم؟"),
    picture("Sofa"),
    picture("Stage"),
    sound("Audio/Clues/Keys", "در جیب بابا جرینگ جرینگ می‌کنم. قفل فقط حرف مرا می‌فهمد."),
    picture("MagicLamp"),
    note("هر کاری بکنی، من هم می‌کنم. دست راستت در من دست چپ است."),
    sound("Audio/Clues/Rain", "شیشه‌ای در دیوارم. باران که ببارد، رویم تق‌تق می‌کند."),
    picture("FloorCushions"),
    note("زمستان که بیاید، همه دورم جمع می‌شوند. شعله‌ی آبی‌ام دست‌های یخ‌زده را گرم می‌کند."),
    note("به قفسه‌ی بالای در نگاه کن: گل در دهان من زندگی می‌کند. تکانم بدهی، می‌افتم!"),
    note("همین حالا هم یکی از من در این اتاق هست و عروسک‌هایش مسخره‌ات می‌کنند!"),
    note("در را امتحان کن! چیزی که نمی‌گذارد باز شود، منم. کلید تنها دوست من است."),
    sound("Audio/Items/Bell", "مهمان آمده! این صدا را که بشنوی، باید بدوی ببینی کیست."),
    note("چشم‌های دکمه‌ای دارم و موهای کاموایی. دخترها شب‌ها بغلم می‌خوابند."),
    note("به دیوار نگاه کن: چیزی که دور آن تصویر را گرفته، منم. یادگاری‌ها را در آغوشم نگه می‌دارم."),
    note("سرم به سقف بند است و پایین آویزانم. صدها قطره‌ی بلور دارم که برق می‌زنند."),
    note("بابا، مامان، داداش، آبجی... همه‌ی ما با هم یک کلمه‌ایم."),
    note("شمع روی سرم می‌نشیند و تا آخر می‌سوزد، ولی خودم هیچ‌وقت نمی‌سوزم."),
    note("نی‌نی در من تاب می‌خورد و مادر برایش لالا می‌خواند."),
    note("کتاب کوچکی روی میز است، ولی من خانه‌ی صدتای آن هستم."),
    note("مامان مامانت! قصه‌های شب یلدا را او تعریف می‌کند."),
    note("هر کس بخواهد از این اتاق برود، اول باید با من دست بدهد!"),
    note("غرغر می‌کنم و هر چه خاک و خرده ببینم، می‌بلعم. سیمم را به پریز بزن!"),
    sound("Audio/Items/Tick", "تیک‌تاک، تیک‌تاک! روی دیوار دو عقربه دارم و هیچ‌وقت نمی‌خوابم."),
]

KITCHEN_CLUES = [
    picture("Bread"),
    sound("Audio/Clues/Spoon", "همسایه‌ی چنگالم. چای را با من هم بزن: دینگ، دینگ!"),
    sound("Audio/Clues/Kettle"),
    picture("Knife"),
    picture("FlyingSaucer"),
    note("چهار انگشت دارم ولی دست ندارم. ماکارونی دور من می‌پیچد."),
    picture("Teapot"),
    sound("Audio/Clues/Fridge", "عزیزم، شیر را بگذار جای سرد و درش را ببند، وگرنه همه‌چیز گرم می‌شود! مامان"),
    note("قند را کنار من می‌گذارند و چای را در من می‌ریزند. شیشه‌ای‌ام و کمرباریک."),
    note("روی اجاق می‌نشینم و دلم قل‌قل می‌کند. دو دسته دارم و یک کلاه."),
    note("شکم برنجی بزرگی دارم و یک شیر کوچک. قوری کلاه من است!"),
    note("در شالیزار شمال سبز می‌شوم. دمم که بکشی، ته‌دیگ می‌دهم!"),
    note("سرم پر از سوراخ است. تکانم بدهی، غذا شور می‌شود!"),
    note("پر از سوراخم ولی غصه نمی‌خورم: آب را رد می‌کنم و دانه‌ها را نگه می‌دارم."),
    note("دسته‌ی بلند و سر پهنی دارم. پلو را از دیگ تا دیس همراهی می‌کنم."),
    note("پوست درختم، ولی لوله شده‌ام. روی شیربرنج که بنشینم، خوشبو می‌شود."),
    note("چند رشته‌ی سرخم، ولی پلو را طلایی می‌کنم. از گلی بنفش می‌آیم."),
    note("چهار چشم آبی دارم که شعله می‌کشند. کبریت بزن و پیچم را بچرخان!"),
    note("از میوه‌ای سرخ پخته و غلیظ شده‌ام. یک قاشق از من، خورش را قرمز می‌کند."),
    note("رشته‌رشته‌ام و در آبکش می‌نشینم. ته‌دیگ سیب‌زمینی‌ام را همه دوست دارند."),
    note("پودری طلایی‌ام. روی لباس بریزم، لکه‌ام به این راحتی‌ها نمی‌رود!"),
    note("در دیزی سنگی می‌پزم. اول آبم را با نان ترید می‌کنند، بعد گوشتم را می‌کوبند."),
    note("بعد از شام، همه‌ی بشقاب‌های چرب سراغ من می‌آیند تا با کف و آب براق شوند."),
    note("جمعه‌ظهرها بوی من از پنجره‌ها بیرون می‌زند: لوبیا قرمز، لیمو عمانی و تره و جعفری سرخ‌شده."),
]

BEDROOM_CLUES = [
    picture("Pillow"),
    note("شب‌های سرد تا زیر چانه‌ات بالا می‌آیم و صبح‌ها با لگد کنار می‌روم!"),
    note("چهار پا دارم و یک تشک روی پشتم. هر شب تو را تا صبح نگه می‌دارم."),
    note("پر از پنبه‌ام. زیر کرسی، همه‌ی پاها زیر من گرم می‌شوند."),
    note("درهایم را باز کن: لباس‌هایت همه از چوب‌لباسی‌های من آویزان‌اند."),
    sound("Audio/Clues/Snore", "بابا خوابش برده... این صدا را می‌شنوی؟ خودش قبول نمی‌کند!"),
    note("وقتی چشم‌هایت بسته است، برایت فیلم پخش می‌کنم. صبح که شد، فراموشم می‌کنی."),
    note("وسط خواب سر می‌رسم و تو با جیغ و عرق سرد بیدار می‌شوی."),
    note("آرام‌ترین آواز دنیا هستم. هر کس گوشم کند، پیش از تمام شدنم خوابش می‌برد."),
    note("آآآه! دهانت را بی‌اجازه باز می‌کنم. یکی که مرا بکشد، بقیه هم می‌کشند!"),
    note("نور کوچکی کنار تختم. تمام شب بیدار می‌مانم تا بچه‌ها از تاریکی نترسند."),
    note("راه‌راه و گشادم. لباس مهمانی خوابم و فقط در خانه پوشیده می‌شوم."),
    picture("Slippers"),
    note("مرا دور تشک می‌کشند و گوشه‌هایم را زیرش تا می‌زنند. سفیدم و بوی صابون می‌دهم."),
    note("نرم و پهنم و روی تخت دراز کشیده‌ام. اگر رویم بپری، فنرهایم جیرجیر می‌کنند!"),
    note("پشت در ایستاده‌ام و دست‌هایم پر از کت و کلاه و روسری است."),
    note("کلاه پارچه‌ای سرم است و کنار تخت، نور زرد و نرمی می‌پاشم."),
    note("همیشه دوتایی به لباسشویی می‌رویم، ولی یکی‌مان همیشه گم می‌شود!"),
    note("سفر که نزدیک شود، شکمم را پر از لباس می‌کنند و چرخ‌هایم راه می‌افتند."),
    note("دوقلوهای طلایی‌ایم و هر کداممان از یک گوش آویزانیم."),
    note("از لای موهایت رد می‌شوم و گره‌ها را باز می‌کنم. یک ردیف دندان دارم ولی گاز نمی‌گیرم."),
    note("در شیشه‌ای کوچکم. پیش از مهمانی دو پیس از من می‌زنی و همه می‌پرسند: چه بوی خوبی!"),
    note("توری نازکی دور تختم. حشره‌های وزوزو پشت من می‌مانند و به تو نیش نمی‌زنند."),
    note("مامان چراغ را خاموش کرد، پیشانی‌ات را بوسید و آهسته دو کلمه گفت..."),
]

CHILDREN_ROOM_CLUES = [
    sound("Audio/Clues/Bounce", "گرد و بازیگوشم. هر چه محکم‌تر زمینم بزنی، بلندتر می‌پرم!"),
    picture("Kite"),
    note("چهار پره‌ی رنگی دارم. رو به نسیم بگیری‌ام، آن‌قدر می‌چرخم که رنگ‌هایم قاطی شوند."),
    picture("MoneyBox"),
    note("دوازده خواهر و برادریم در یک جعبه. آسمان را آبی می‌کنیم و خورشید را زرد."),
    note("مداد که اشتباه بنویسد، به دادش می‌رسم. هر بار که کار می‌کنم، کمی از خودم کم می‌شود."),
    note("زیپم را باز کن: مداد و خودکار و تراش و خط‌کش، همه در شکم من خوابیده‌اند."),
    note("هر صبح روی دوش تو سوار می‌شوم و کتاب‌هایت را تا مدرسه می‌برم."),
    note("معلم هر روز مرا ورق می‌زند و پای صفحه‌هایم ستاره یا «خیلی خوب» می‌گذارد."),
    note("دماغ دکمه‌ای و شکم پنبه‌ای دارم. برادرم در جنگل عسل می‌خورد، ولی من بغل تو می‌خوابم."),
    note("از پله‌هایم بالا می‌روی و با جیغ و خنده از پشتم پایین می‌لغزی."),
    note("یکی بالا، یکی پایین! دو بچه لازم دارم که هم‌وزن باشند."),
    note("یکی چشمش را می‌گیرد و تا ده می‌شمرد؛ بقیه پشت پرده و زیر تخت پنهان می‌شوند."),
    note("در این بازی یکی حیوان درنده‌ی جنگل می‌شود و بقیه، گوسفندهایی که جیغ‌کشان فرار می‌کنند."),
    note("یک پایت را بالا نگه دار و از خانه‌ای به خانه‌ی دیگر بپر. سنگ کوچکت را یادت نرود!"),
    note("سنگ‌ها را روی هم می‌چینیم و با توپ خرابشان می‌کنیم. چندتا؟ به تعداد سین‌های عید!"),
    note("«یکی بود، یکی نبود...» این‌طور شروع می‌شوم و آخرم کلاغ هیچ‌وقت به خانه‌اش نمی‌رسد!"),
    note("تام دنبال جری می‌دود و تو از خنده روده‌بر می‌شوی. ما نقاشی‌های متحرکیم."),
    sound("Audio/Clues/Rattle", "نی‌نی تکانم می‌دهد و می‌خندد. دانه‌های ریز دلم سروصدا راه می‌اندازند."),
    note("تا در دهان نی‌نی باشم، خانه ساکت است. گمم کنند، قیامت می‌شود!"),
    note("دو طناب و یک تخته‌ام، آویزان از شاخه. هلم بدهی، تا آسمان می‌روی و برمی‌گردی."),
    note("ماشین و عروسک و لگو، همه‌ی ما کف این اتاق ریخته‌ایم و مامان مدام جمعمان می‌کند."),
    note("مهر که بیاید، درهایم باز می‌شود. زنگ آخرم که بخورد، همه با جیغ بیرون می‌دوند."),
    sound("Audio/Clues/Birthday", "شمع‌ها را فوت کن و آرزو کن! کیک و کادو و بادکنک منتظرند."),
]

NOWRUZ_CLUES = [
    note("سیزده روز سر سفره سبز می‌مانم، روز آخر گره‌ام می‌زنند و به آب روان می‌سپارندم."),
    sound("Audio/Sfx/CoinGain1", "جرینگ! گردم و در جیب جا می‌شوم. یک رویم شیر است و یک رویم خط."),
    note("قهوه‌ای و شیرینم ولی شکر ندارم. تمام شب کنار دیگ هم می‌زنند و نذری می‌پزند."),
    note("اسکناس نوی لای قرآن! بزرگ‌ترها بعد از تحویل سال به بچه‌ها می‌دهند."),
    note("میوه‌ای ریز و آردی با پوست قرمز. هسته‌ام از گوشتم بزرگ‌تر است!"),
    note("در تنگ بلور دور خودم می‌چرخم و سال نو را از پشت شیشه تماشا می‌کنم."),
    sound("Audio/Items/Bell", "دایره‌زنگی می‌زنم و می‌خوانم: «ارباب خودم، سرتو بالا کن!»"),
]

# (label, room type, RoomIndex, FreezeCount, level name prefix, levels, clues). Every room opens with
# its first level, the one its start conversation introduces; the first room keeps its four tutorial
# levels in place.
REGULAR_ROOMS = [
    ("Living room", "Room1", 0, 4, "R1L", LIVING_ROOM, LIVING_ROOM_CLUES),
    ("Kitchen", "Room2", 1, 1, "R2L", KITCHEN, KITCHEN_CLUES),
    ("Bedroom", "Room3", 2, 1, "R3L", BEDROOM, BEDROOM_CLUES),
    ("Children's room", "Room4", 3, 1, "R4L", CHILDREN_ROOM, CHILDREN_ROOM_CLUES),
]
# Rooms that draw their decoys before the holiday room; later rooms draw after it, so that adding a
# room leaves every earlier level's keyboard as it was.
ROOMS_BEFORE_HOLIDAY = 2
# The holiday room needs a type and a number that no regular room uses.
HOLIDAY_ROOM = ("Nowruz room", "Room16", 99, 0, "EydL", NOWRUZ, NOWRUZ_CLUES)
TUTORIAL_LEVELS = 4

# Where each room's art leaves space for a clue: note and sound at (x, y) in world units, a picture at
# (x, y) with its scale in the room.
CLUE_PLACES = {
    "Room1": {"note": (1.95, 6.38), "picture": (-3.4, 6.3, 0.3), "sound": (4.2, 3.45)},
    "Room2": {"note": (3.65, 3.68), "picture": (3.65, 3.68, 0.22), "sound": (-0.15, 2.6)},
    "Room3": {"note": (-2.9, 6.3), "picture": (-2.9, 6.3, 0.22), "sound": (4.5, 3.3)},
    "Room4": {"note": (-3.0, 6.5), "picture": (-3.0, 6.5, 0.22), "sound": (4.5, 3.6)},
    # The holiday room is drawn on the living room's plan.
    "Room16": {"note": (1.95, 6.38), "picture": (-3.4, 6.3, 0.3), "sound": (4.2, 3.45)},
}

def letters_of(word):
    letters = []
    for letter in word:
        if letter != " " and letter not in letters:
            letters.append(letter)
    return letters


def draw_decoys(word_letters, rng):
    offered = list(word_letters)
    decoys = []
    while len(offered) < KEYBOARD_LETTERS:
        letter = ALPHABET[rng.randrange(len(ALPHABET))]
        if letter in offered:
            continue
        offered.append(letter)
        decoys.append(letter)
    return decoys


def gives_away(word, text):
    """The word in the text, or a part of a two-word answer standing alone in it (half the answer)."""
    parts = word.split(" ") if " " in word else []
    words = re.split(r"[\s.,،؛:!?؟«»()\"]+", text)
    return word in text or any(part in words for part in parts)


def shown_lines(text, width):
    """How many lines a text box breaks text into: whole words, each line shorter than width, and a new
    line at every line break of the text."""
    count = 0
    for paragraph in text.split("\n"):
        line = ""
        for word in paragraph.split():
            if line and len(line) + 1 + len(word) >= width:
                count, line = count + 1, word
            else:
                line = f"{line} {word}" if line else word
        count += 1 if line else 0
    return count


def problems_of(name, word, hints, decoys):
    """The puzzle rules that `otagh-author check` does not know about."""
    found = []
    if word != " ".join(word.split()) or not word:
        found.append(f"{name}: the word needs single spaces between its parts and none around it")
    strange = sorted(set(word) - WORD_CHARACTERS)
    if strange:
        found.append(f"{name}: the word has letters off the keyboard: {' '.join(f'U+{ord(c):04X}' for c in strange)}")
    letters = letters_of(word)
    if len(letters) > MAX_WORD_LETTERS:
        found.append(f"{name}: {len(letters)} distinct letters, at most {MAX_WORD_LETTERS} fit with decoys")
    for hint in hints:
        if not hint:
            found.append(f"{name}: an empty hint")
        if shown_lines(hint, HINT_LINE_LENGTH) > MAX_HINT_LINES:
            found.append(f"{name}: a hint takes {shown_lines(hint, HINT_LINE_LENGTH)} lines, its box holds {MAX_HINT_LINES}")
        if "ي" in hint or "ك" in hint:
            found.append(f"{name}: a hint uses the Arabic ي or ك")
        if gives_away(word, hint):
            found.append(f"{name}: a hint gives the answer away")
    if decoys is not None:
        if len(letters) + len(decoys) != KEYBOARD_LETTERS or len(set(decoys)) != len(decoys):
            found.append(f"{name}: the hand-picked decoys do not make {KEYBOARD_LETTERS} distinct keys")
        if set(decoys) & set(letters) or set(decoys) - set(ALPHABET):
            found.append(f"{name}: a hand-picked decoy is a letter of the word or off the alphabet")
    return found


def riddle_of(clue):
    return clue[1] if clue[0] == "note" else clue[2] if clue[0] == "sound" else None


def zoomable(name, position, scale, sprite, fields):
    return {"Name": name, "Kind": "Zoomable", "Position": list(position), "Scale": scale, "Sprite": sprite,
            "SortingOrder": 10, "Fields": fields}


def clue_objects(clue, places):
    """The objects a level's clue scene adds to its room."""
    objects = [{"Name": "Level", "Kind": "Level"}]
    if clue[0] == "sound":
        objects.append({
            "Name": "ClueSound",
            "Kind": "SoundButton",
            "Position": list(places["sound"]),
            "Scale": 0.9,
            "SortingOrder": 10,
            "Fields": {
                "AudioiSource": clue[1],
                "GreenSprite": "Sprites/Items/SoundButton_Idle",
                "RedSprite": "Sprites/Items/SoundButton_Playing",
            },
        })
    if clue[0] == "picture":
        x, y, scale = places["picture"]
        objects.append(zoomable("CluePicture", (x, y), scale, f"Sprites/Clues/{clue[1]}", {"BigSize": 1.2}))
    elif riddle_of(clue):
        objects.append(zoomable("ClueNote", places["note"], 0.42, "Sprites/Clues/StickyNote",
                                {"BigSize": 1.5, "IsBook": True, "BookText": riddle_of(clue)}))
    return {"Objects": objects}


def make_room(room, rng, problems, seen_words, scenes):
    label, room_type, index, freeze, prefix, puzzles, clues = room
    if clues is not None and len(clues) != len(puzzles):
        problems.append(f"{room_type}: {len(puzzles)} levels but {len(clues)} clue scenes")
    levels = []
    for position, puzzle in enumerate(puzzles):
        word, hint1, hint2 = puzzle[:3]
        decoys = list(puzzle[3]) if len(puzzle) > 3 else None
        name = f"{prefix}{position + 1:02d}"
        problems.extend(problems_of(name, word, (hint1, hint2), decoys))
        if word in seen_words:
            problems.append(f"{name}: \"{word}\" is also the answer of {seen_words[word]}")
        seen_words.setdefault(word, name)
        scene_name = ""
        if clues is not None and position < len(clues):
            clue = clues[position]
            riddle = riddle_of(clue)
            if riddle and gives_away(word, riddle):
                problems.append(f"{name}: the riddle gives the answer away")
            if riddle and shown_lines(riddle, BOOK_LINE_LENGTH) > MAX_BOOK_LINES:
                problems.append(f"{name}: the riddle takes {shown_lines(riddle, BOOK_LINE_LENGTH)} lines, "
                                f"the book holds {MAX_BOOK_LINES}")
            scene_name = f"{name}Clues"
            scenes[scene_name] = clue_objects(clue, CLUE_PLACES[room_type])
        letters = letters_of(word)
        levels.append({
            "Name": name,
            "NotAvailble": False,
            "SceneName": scene_name,
            "Word": word,
            "WordLetters": letters,
            "OtherLetters": decoys if decoys is not None else draw_decoys(letters, rng),
            "Hint1": hint1,
            "Hint2": hint2,
        })
    return {"RoomIndex": index, "MyRoomType": room_type, "Levels": levels, "IsAvailble": True,
            "FreezeCount": freeze}


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=1403, help="seed of the decoy draws")
    parser.add_argument("--out", type=pathlib.Path, default=root / "content/DataBases/Levels.json")
    parser.add_argument("--scenes", type=pathlib.Path,
                        help="folder of the level clue scenes (default: Rooms/ in the content folder of --out)")
    args = parser.parse_args()
    if args.scenes is None:
        args.scenes = args.out.parent.parent / "Rooms"

    for room in REGULAR_ROOMS:
        if len(room[5]) < 24:
            sys.exit(f"{room[1]}: {len(room[5])} levels; a regular room needs 24")
        if room[1] not in CLUE_PLACES:
            sys.exit(f"{room[1]}: no clue places in CLUE_PLACES")
    for position, puzzle in enumerate(LIVING_ROOM):
        if (len(puzzle) > 3) != (position < TUTORIAL_LEVELS):
            sys.exit(f"R1L{position + 1:02d}: only the {TUTORIAL_LEVELS} tutorial levels have hand-picked decoys")

    rng = random.Random(args.seed)
    problems = []
    seen_words = {}
    scenes = {}
    rooms = [make_room(room, rng, problems, seen_words, scenes) for room in REGULAR_ROOMS[:ROOMS_BEFORE_HOLIDAY]]
    holiday = make_room(HOLIDAY_ROOM, rng, problems, seen_words, scenes)
    rooms += [make_room(room, rng, problems, seen_words, scenes) for room in REGULAR_ROOMS[ROOMS_BEFORE_HOLIDAY:]]
    if problems:
        sys.exit("\n".join(problems))

    database = {
        "IsDebug": False,
        "LevelDebug": 0,
        "Alphabets": ALPHABET,
        "IsMakeRandom": True,
        "RoomsLevels": rooms,
        "EydRoom": holiday,
        "Rooms": [{"Name": room[0], "SceneName": room[1], "Type": room[1]}
                  for room in REGULAR_ROOMS + [HOLIDAY_ROOM]],
    }
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(json.dumps(database, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    print(f"wrote {args.out}")
    args.scenes.mkdir(parents=True, exist_ok=True)
    for name, scene in scenes.items():
        (args.scenes / f"{name}.json").write_text(json.dumps(scene, ensure_ascii=False, indent=2) + "\n",
                                                  encoding="utf-8")
    print(f"wrote {len(scenes)} clue scenes in {args.scenes}")


if __name__ == "__main__":
    main()
