#!/usr/bin/env python3
"""Writes content/DataBases/Levels.json from the puzzles below.

Word letters and decoys are made as `otagh-author MakeExtraLetter` makes them: the word's distinct
letters in order of first appearance, then letters drawn uniformly from the alphabet, skipping those
already offered, until the keyboard has 12. The draws use a fixed seed, so a rerun writes the same
file. The first four levels of the first room are the tutorial and keep their hand-picked decoys.

    python3 tools/content/make_levels.py [--seed N] [--out FILE]
"""
import argparse
import json
import pathlib
import random
import sys

KEYBOARD_LETTERS = 12
# Leaves room for at least three decoys on a 12-key keyboard.
MAX_WORD_LETTERS = 9
# A hint page breaks lines at 20 characters; longer hints no longer fit it.
MAX_HINT_LENGTH = 90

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
     "دختر کوچولو بغلش می‌کند،\nبرایش لالایی می‌خواند و اسم می‌گذارد."),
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
     "چادر گل‌گلی سر می‌کند\nو نوه‌هایش را از جانش بیشتر دوست دارد."),
    ("دستگیره", "پایینش بکشی، راه باز می‌شود؛\nالبته اگر قفل نباشد!",
     "هر روز با تو دست می‌دهد\nولی هیچ‌وقت سلام نمی‌کند."),
    ("جارو برقی", "هر چه خاک ببیند قورت می‌دهد\nو باز هم گرسنه است.",
     "سر و صدایش که بلند شود، یعنی\nخانه‌تکانی شروع شده؛ دمش یک سیم بلند است."),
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
    ("قوری", "شکمش گنده است و دماغش دراز؛\nهر چه در دلش دم بکشد از دماغش می‌ریزد.",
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
    ("قرمه سبزی", "پادشاه خورش‌های ایرانی؛\nجمعه‌ها بویش از همه‌ی خانه‌ها می‌آید.",
     "لوبیا قرمز و لیمو عمانی\nو تره و جعفری سرخ‌شده."),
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

# (label, room type, RoomIndex, FreezeCount, level name prefix, levels)
REGULAR_ROOMS = [
    ("Living room", "Room1", 0, 4, "R1L", LIVING_ROOM),
    ("Kitchen", "Room2", 1, 0, "R2L", KITCHEN),
]
# The holiday room needs a type and a number that no regular room uses.
HOLIDAY_ROOM = ("Nowruz room", "Room16", 99, 0, "EydL", NOWRUZ)
TUTORIAL_LEVELS = 4
# The first levels of each regular room bring clue objects in a scene of their own,
# content/Rooms/<name>Clues.json.
CLUE_LEVELS = 8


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
        if len(hint) > MAX_HINT_LENGTH:
            found.append(f"{name}: a hint of {len(hint)} characters, at most {MAX_HINT_LENGTH} fit a page")
        if "ي" in hint or "ك" in hint:
            found.append(f"{name}: a hint uses the Arabic ي or ك")
        # A part of a two-word answer standing alone in a hint would give half of it away.
        parts = word.split(" ") if " " in word else []
        if word in hint or any(part in hint.replace("\n", " ").split(" ") for part in parts):
            found.append(f"{name}: a hint gives the answer away")
    if decoys is not None:
        if len(letters) + len(decoys) != KEYBOARD_LETTERS or len(set(decoys)) != len(decoys):
            found.append(f"{name}: the hand-picked decoys do not make {KEYBOARD_LETTERS} distinct keys")
        if set(decoys) & set(letters) or set(decoys) - set(ALPHABET):
            found.append(f"{name}: a hand-picked decoy is a letter of the word or off the alphabet")
    return found


def make_room(room, rng, problems, seen_words, clue_levels=0):
    label, room_type, index, freeze, prefix, puzzles = room
    levels = []
    for position, puzzle in enumerate(puzzles):
        word, hint1, hint2 = puzzle[:3]
        decoys = list(puzzle[3]) if len(puzzle) > 3 else None
        name = f"{prefix}{position + 1:02d}"
        problems.extend(problems_of(name, word, (hint1, hint2), decoys))
        if word in seen_words:
            problems.append(f"{name}: \"{word}\" is also the answer of {seen_words[word]}")
        seen_words.setdefault(word, name)
        letters = letters_of(word)
        levels.append({
            "Name": name,
            "NotAvailble": False,
            "SceneName": f"{name}Clues" if position < clue_levels else "",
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
    args = parser.parse_args()

    for room in REGULAR_ROOMS:
        if len(room[5]) < 24:
            sys.exit(f"{room[1]}: {len(room[5])} levels; a regular room needs 24")
    for position, puzzle in enumerate(LIVING_ROOM):
        if (len(puzzle) > 3) != (position < TUTORIAL_LEVELS):
            sys.exit(f"R1L{position + 1:02d}: only the {TUTORIAL_LEVELS} tutorial levels have hand-picked decoys")

    rng = random.Random(args.seed)
    problems = []
    seen_words = {}
    rooms = [make_room(room, rng, problems, seen_words, CLUE_LEVELS) for room in REGULAR_ROOMS]
    holiday = make_room(HOLIDAY_ROOM, rng, problems, seen_words)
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


if __name__ == "__main__":
    main()
