const BRAND_BLUE = '#51B5F2';

/** Two frames around a sun and mountains. `icons/icon.svg` shows the same shapes. */
function ProductMark() {
  return (
    <svg aria-hidden viewBox="22 20 532 478" className="h-9" fill={BRAND_BLUE} fillRule="evenodd">
      <path d="M94 20h320a72 72 0 0 1 72 72v266a72 72 0 0 1-72 72H94a72 72 0 0 1-72-72V92a72 72 0 0 1 72-72zm0 40a32 32 0 0 0-32 32v266a32 32 0 0 0 32 32h320a32 32 0 0 0 32-32V92a32 32 0 0 0-32-32z" />
      <path d="M518 126a18 18 0 0 1 36 0v242a130 130 0 0 1-130 130H128a18 18 0 0 1 0-36h296a94 94 0 0 0 94-94z" />
      <circle cx="352" cy="148" r="44" />
      <path d="M104 358a10 10 0 0 1-8-16l94-152a14 14 0 0 1 24 0l64 102 36-42a14 14 0 0 1 22 0l76 92a10 10 0 0 1-8 16z" />
    </svg>
  );
}

function WordMark() {
  return (
    <svg
      aria-hidden
      viewBox="686 58 1064 228"
      className="h-[22px]"
      fill="none"
      strokeWidth="38"
      strokeLinecap="round"
      strokeLinejoin="round"
    >
      <path stroke={BRAND_BLUE} d="M705 77h156M783 77v190M946 131a68 68 0 1 0 0 136 68 68 0 1 0 0-136" />
      <path
        stroke="currentColor"
        d="M1096 77v190M1172 133l66 134 66-134M1372 197h132a68 68 0 1 0-22 52M1588 77v190M1706 133l-116 84M1640 184l76 83"
      />
    </svg>
  );
}

export function ProductLogo() {
  return (
    <div role="img" aria-label="Tolvek frameGrove" className="inline-flex items-center gap-2.5 select-none">
      <ProductMark />
      <div className="flex flex-col items-start gap-0.5 text-[#1E2127] dark:text-white">
        <WordMark />
        <span className="text-[13.5px] leading-none font-medium tracking-[0.03em] text-[#4A4D53] dark:text-[#CBD5E1]">
          frameGrove
        </span>
      </div>
    </div>
  );
}
